#pragma once
// The main window: the field panel, the information panel and the menu. It
// shows what the game tells it to (GameView), animating each turn from its
// record, answers what the game asks of it (Ask) and turns clicks and
// menu commands into the game controller's verbs.

#include <QMainWindow>
#include <QPalette>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/game/front_end.h"
#include "core/game/game_controller.h"
#include "core/game/hiscore_window.h"
#include "core/records/hiscore_store.h"
#include "core/rules/game_state.h"
#include "display_settings.h"
#include "field_click.h"
#include "field_view.h"
#include "game_file_opening.h"
#include "game_files.h"
#include "hiscore_dialogs.h"
#include "kept_tournament.h"
#include "net/dxplay_peer.h"
#include "turn_animation.h"

class QAction;
class QMenu;
class QMenuBar;

namespace bramblox {

class BackgroundThinker;
class ReplayMenu;
class TFieldCursor;
class TFreeGameDialog;
class TInfoPanel;
class TInput2Names;
class TConnectionDialog;
class TDXPlay;
class TParams;
class TRulesForm;
class TWaitForm;

class TForm1 : public QMainWindow, public GameView, public GameDialogs, private TurnStage {
 public:
  // FormCreate. The records are kept in Hiscores.dat in the given directory,
  // by default the current one.
  explicit TForm1(const std::filesystem::path& recordsDirectory = {});
  ~TForm1() override;

  // GameView
  bool ShowTurn(const TurnRecord& turn) override;
  void ShowPosition() override;  // RefreshAll
  void ShowCurrentPlayer(Player player) override;
  void ShowPlayerNames(const PlayerName& first, const PlayerName& second) override;
  void ShowModeMarks(PlayMode mode) override;
  void ShowControls() override;
  void EndProgram() override;
  bool KeepTournament() override { return KeepRunningTournament(this, game_, kept_); }
  // Each question in its box or dialog, opened without waiting; the answer
  // goes to the game once it is closed.
  void Ask(const Question& question) override;
  void FinishShowing() override;

  // GameDialogs
  void ShowWaiting() override;
  void EndWaiting() override;
  void ShowError(std::string_view message) override;
  void ShowPlayerLeft(const std::string& name) override;

  // The window's handlers, each handing its event to the game.
  void N3Click() { game_.NewGame(); }
  void N8Click() { game_.ChooseMode(PlayMode::Single); }
  void N9Click() { game_.ChooseMode(PlayMode::TwoPlayers); }
  void N10Click() { game_.ChooseMode(PlayMode::Network); }
  void N13Click() { game_.StartDemo(); }
  // "Игра против компьютера…": the dialog, then the free game chosen.
  void PlayComputerClick();
  void N15Click();
  void N5Click() { game_.RequestExit(); }
  void OpenGameClick();
  void SaveGameClick();
  // The saved game named on the command line: opened as "Открыть игру…"
  // opens it, a file that cannot be opened told in the same box.
  void OpenGameAtStart(const QString& path) { opening_.Open(path); }
  // Where a tournament is kept when the program ends during it; by default
  // nowhere. At start, the tournament kept there is offered.
  void KeepTournamentsIn(std::filesystem::path folder) { kept_ = KeptTournament(std::move(folder)); }
  void OfferKeptTournament() { bramblox::OfferKeptTournament(this, game_, kept_); }
  bool FormCloseQuery() { return game_.MayClose(); }
  void Panel1MouseUp(int x, int y);

  // Every pause takes this fraction of its time (1 plays at the game's pace;
  // 0 shows each turn at once, for tests).
  void SetDelayScale(double scale) { delayScale_ = scale; }
  // A turn is being animated.
  bool Animating() const { return animation_->Running(); }
  // The computer's choice is being worked out (or a given-up one ends).
  bool Thinking() const;

  GameController& Game() { return game_; }
  // The saved game being opened, off the window's thread.
  GameFileOpening& Opening() { return opening_; }
  HiscoreDialogs& Hiscores() { return hiscoreDialogs_; }
  const GameState& State() const { return game_.State(); }
  DisplaySettings& Settings() { return settings_; }

  QWidget* Bevel1 = nullptr;
  TFieldPanel* Panel1 = nullptr;
  TFieldCursor* FieldCursor = nullptr;
  TInfoPanel* InfoPanel = nullptr;
  TClickBounds ClickBounds{};
  TInput2Names* Input2Names = nullptr;
  TRulesForm* RulesForm = nullptr;
  TParams* Params = nullptr;
  TWaitForm* WaitForm = nullptr;
  TConnectionDialog* ConnectionDialog = nullptr;
  TDXPlay* DXPlay1 = nullptr;
  TFreeGameDialog* FreeGameDialog = nullptr;

  QMenuBar* MainMenu1 = nullptr;
  QMenu* N1 = nullptr;  // "&Игра"
  QAction* N3 = nullptr;
  QAction* OpenGame = nullptr;  // "Открыть игру…"
  QAction* SaveGame = nullptr;  // "Сохранить игру…"
  QAction* UndoMove = nullptr;
  QAction* RedoMove = nullptr;
  std::unique_ptr<ReplayMenu> Replay;  // "Просмотр"
  QAction* N8 = nullptr;
  QAction* N9 = nullptr;
  QAction* N10 = nullptr;
  QAction* PlayComputer = nullptr;
  QAction* N15 = nullptr;
  QAction* N13 = nullptr;
  QAction* N7 = nullptr;
  QAction* N5 = nullptr;
  QMenu* N2 = nullptr;  // "&Помощь"
  QAction* N17 = nullptr;
  QAction* About1 = nullptr;

  // Where the game files are chosen; tests put their own.
  GameFileChooser FileChooser = StandardGameFileDialogs();

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery
  // The arrow keys move the field's cursor; Space or Enter plays its square.
  void keyPressEvent(QKeyEvent* event) override;
  // The field's focused square is told again as the window gets the keyboard.
  void focusInEvent(QFocusEvent* event) override;

 private:
  void CreateMenu();
  void RefreshCell(int column, int row);
  void ShowCounters();
  void ShowContinues();
  // Applies the display settings the window does not read as it goes: the
  // mark on player 2's chips and high contrast.
  void FollowDisplaySettings();
  // High contrast shows the name of the player to move in the text's colour.
  bool NamesColoured() const { return settings_.ColoredPlayers != 0 && !highContrast_; }
  // Tells assistive technology what the turn just shown did.
  void TellTurn(std::optional<Player> next = std::nullopt);
  // TurnStage
  void Apply(const AnimationStep& step) override;

  DisplaySettings settings_;
  HiscoreStore hiscores_;
  HiscoreDialogs hiscoreDialogs_{*this, hiscores_};
  GameController game_{*this, *this, {hiscores_, hiscoreDialogs_}};
  std::unique_ptr<TDXPlayPeer> peer_;
  KeptTournament kept_;
  // Gone before the game: its workers are stopped and waited for.
  std::unique_ptr<BackgroundThinker> thinker_;
  GameFileOpening opening_{this, game_};
  TurnAnimation* animation_ = nullptr;
  double delayScale_ = 1.0;
  QPalette desktopPalette_;  // as the desktop gave it
  bool highContrast_ = false;
  QString untoldTurn_;  // the turn being shown, in words
  Player untoldMover_ = 0;
  bool turnWon_ = false;
};

}  // namespace bramblox
