#pragma once
// The game menu's "Просмотр" submenu: going through the game's turns, to
// its start, a step back, a step forward (shown again as it was played) or
// to its end. The items hand their commands to the game controller and are
// greyed by what it offers.

class QAction;
class QMenu;

namespace bramblox {

class GameController;

class ReplayMenu {
 public:
  // Adds the submenu at the end of the game menu.
  ReplayMenu(QMenu& gameMenu, GameController& game);

  // Offers the items the game allows now.
  void ShowControls();

  QMenu* Menu = nullptr;
  QAction* ToStart = nullptr;
  QAction* StepBack = nullptr;
  QAction* StepForward = nullptr;
  QAction* ToEnd = nullptr;

 private:
  GameController& game_;
};

}  // namespace bramblox
