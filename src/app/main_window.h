#pragma once
// The main window: the field panel, the information panel and the menu. It
// draws what the game tells it to (Display, GameView), answers what the game
// asks of it (GameDialogs) and turns clicks and menu commands into calls to
// the game controller.

#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "core/game/front_end.h"
#include "core/game/game_controller.h"
#include "core/records/hiscore_table.h"
#include "core/records/hiscore_window.h"
#include "hiscore_dialogs.h"
#include "net/dxplay_peer.h"
#include "core/rules/display.h"
#include "core/rules/game_state.h"
#include "field_view.h"

class QAction;
class QMenu;
class QMenuBar;

namespace bramblox {

class TFieldCursor;
class TInfoPanel;
class TInput2Names;
class TConnectionDialog;
class TDXPlay;
class TParams;
class TRulesForm;
class TWaitForm;

class TForm1 : public QMainWindow, public Display, public GameView, public GameDialogs {
 public:
  // FormCreate. The records are kept in Hiscores.dat in the given directory,
  // by default the current one.
  explicit TForm1(const std::filesystem::path& recordsDirectory = {});
  ~TForm1() override;

  // Display
  void RefreshCell(int column, int row) override;
  void RefreshAll() override;
  void AnimateMove(int column, int row, Player player) override;
  void ShowCounters() override;
  void ShowContinues() override;
  void ShowCurrentPlayer(Player player) override;
  void AnnounceWinner(Player player) override;
  void Delay(int milliseconds) override;

  // GameView
  void SetFieldEnabled(bool enabled) override;
  void ShowModeMarks(PlayMode mode) override;
  void ShowPlayerNames(const std::string& first, const std::string& second) override;
  void ShowActivity(Activity activity) override;
  void EndProgram() override;
  void ScheduleDemo() override;

  // GameDialogs
  bool AskTwoPlayerNames(std::string& first, std::string& second) override;
  bool AskYesNo(std::string_view caption, std::string_view text) override;
  void ShowMessage(std::string_view text) override;
  bool WaitForSecondPlayer() override;
  void EndWaiting() override;
  void ShowError(std::string_view message) override;
  void ShowPlayerLeft(const std::string& name) override;

  // Every pause takes this fraction of its time (1 plays at the game's pace;
  // tests play faster).
  void SetDelayScale(double scale) { delayScale_ = scale; }

  GameController& Game() { return game_; }
  HiscoreDialogs& Hiscores() { return hiscoreDialogs_; }
  GameState& State() { return game_.State(); }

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

  QMenuBar* MainMenu1 = nullptr;
  QMenu* N1 = nullptr;  // "&Игра"
  QAction* N3 = nullptr;
  QAction* N8 = nullptr;
  QAction* N9 = nullptr;
  QAction* N10 = nullptr;
  QAction* N15 = nullptr;
  QAction* N13 = nullptr;
  QAction* N7 = nullptr;
  QAction* N5 = nullptr;
  QMenu* N2 = nullptr;  // "&Помощь"
  QAction* N17 = nullptr;
  QAction* About1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery
  // The arrow keys move the field's cursor; Space or Enter plays its square.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateMenu();

  HiscoreTable hiscores_;
  HiscoreDialogs hiscoreDialogs_{*this, hiscores_};
  GameController game_{*this, *this, {hiscores_, hiscoreDialogs_}};
  std::unique_ptr<TDXPlayPeer> peer_;
  double delayScale_ = 1.0;
};

}  // namespace bramblox
