#pragma once
// A game run headless for the tests: the controller, the headless front end
// (set to keep every turn and box, and to answer as a person would by
// default) and a high-score table of its own in a scratch directory. Tests
// read the state here and set positions up by SetUpPosition.

#include "core/game/game_controller.h"
#include "core/game/headless_front_end.h"
#include "core/records/hiscore_store.h"
#include "support/hiscore_test_window.h"
#include "support/set_up_position.h"
#include "support/temp_dir.h"

namespace bramblox::testing {

struct HeadlessGame {
  HeadlessGame() {
    frontEnd.game = &game;
    frontEnd.keepTurns = true;
    frontEnd.listBoxes = true;
    frontEnd.yesNoAnswer = true;
    frontEnd.namesAnswer = true;
    frontEnd.typedNames[0] = "Игрок 1";
    frontEnd.typedNames[1] = "Игрок 2";
    frontEnd.recordName = "Игрок";
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  HeadlessFrontEnd frontEnd;
  TempDir recordsDir;
  HiscoreStore hiscores = HiscoresIn(recordsDir.path());
  ScriptedHiscoreWindow hiscoreWindow{hiscores};
  GameController game{frontEnd, frontEnd, {hiscores, hiscoreWindow}};
  const GameState& state = game.State();

  void SetUpPosition(const std::function<void(GameState&)>& change) { testing::SetUpPosition(game, change); }
};

}  // namespace bramblox::testing
