#pragma once
// The connection dialog of a network game: the way to connect, a new game
// or joining one, then the session's and the player's names, or the choice
// among the open sessions. Made once and kept, so it offers what was typed
// last time. It creates or joins from inside, through the session layer;
// a failed attempt shows an error box and the dialog stays open. Nothing
// waits in it: the dialog and its boxes are opened, and a join's answer
// comes back later.

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "net/session_chooser.h"
#include "net/session_finder.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMessageBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace bramblox {

class TConnectionDialog : public QDialog, public SessionChooser {
 public:
  explicit TConnectionDialog(QWidget* parent);

  // Opens the dialog, modal to its window, from its first page; its end is
  // the connector's Chosen.
  void Choose(SessionConnector& connector) override;
  // Closes the dialog and its error box, telling nobody.
  void Abandon() override;
  // "Отмена", Esc and the close box; not while an attempt runs.
  void reject() override;

  QStackedWidget* Pages;
  // Page 1: the way to connect.
  QListWidget* ProviderList;
  // Page 2: a new game or joining one.
  QRadioButton* NewGameButton;
  QRadioButton* JoinGameButton;
  // Page 3: a new game.
  QLineEdit* SessionNameEdit;
  QLineEdit* HostPlayerEdit;
  QSpinBox* PortEdit;
  // Page 4: joining an open session, found on the network or at a named host.
  QListWidget* SessionList;
  QListWidget* PlayerList;
  QLineEdit* JoinPlayerEdit;
  QLineEdit* HostAddressEdit;

  QPushButton* BackButton;
  QPushButton* ForwardButton;
  QPushButton* CancelButton;

 private:
  enum Page : int { Provider, StartKind, NewGame, JoinGame };

  QWidget* MakeProviderPage();
  QWidget* MakeStartKindPage();
  QWidget* MakeNewGamePage();
  QWidget* MakeJoinGamePage();

  void ShowPage(Page page);
  void Back();
  void Forward();
  void UpdateButtons();
  // Sends a round of queries, to the named host or by broadcast.
  void Search();
  void ShowSessions();
  void ShowPlayers();
  // The dialog unavailable while a join runs, and available again.
  void BeginAttempt();
  // The attempt is over: the dialog closes when the session opened; an
  // error box shows why it did not.
  void EndAttempt(const SessionConnector::Failure& failure);
  void Finished(int result);

  SessionConnector* connector_ = nullptr;
  QList<FoundSession> shown_;  // the sessions as listed, row by row
  QTimer refresh_;
  bool attempting_ = false;
  QPointer<QMessageBox> errorBox_;
};

}  // namespace bramblox
