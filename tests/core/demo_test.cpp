// The demo, driven headless through the game controller: a whole game of the
// computer against itself, and every way it is stopped.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game/game_controller.h"
#include "support/scripted_front_end.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using Phase = GameController::Phase;

// Each test gets a fresh game seeded before the demo starts. The expected count of 141 belongs to
// this seed, so changing the seed, or the way the computer chooses, changes that number too.
class Demo : public ::testing::Test {
 protected:
  Demo() { headless.game.SeedDice(2); }  // a demo game that ends after 141 moves
  int Moves() const { return static_cast<int>(headless.frontEnd.turns.size()); }
  // The demo with turns that take time: the test ends each one.
  void StartShown() {
    // Must be set before StartDemo; otherwise the turns end at once and the whole game is over
    // when StartDemo returns.
    headless.frontEnd.turnsTakeTime = true;
    headless.game.StartDemo();
  }
  // Ends turn after turn until the demo ends or `moves` turns were shown;
  // true when it is still running.
  bool RunFor(int moves) {
    while (headless.game.DemoRunning() && Moves() < moves) headless.frontEnd.EndTurn(headless.game);
    // When true, the last turn counted is still being shown: RunFor(30) ends the 29th, which
    // starts the 30th, and leaves that one open.
    return headless.game.DemoRunning();
  }

  HeadlessGame headless;
};

// Turns take no time here, so StartDemo returns only after the last move and the finished game can
// be checked straight away.
TEST_F(Demo, PlaysAWholeGameAndEndsSilently) {
  headless.game.StartDemo();
  EXPECT_FALSE(headless.game.DemoRunning());
  EXPECT_FALSE(headless.game.GameActive());
  const GameState& s = headless.state;
  EXPECT_TRUE(s.Position.ChipTotal[1] == 0 || s.Position.ChipTotal[2] == 0);
  EXPECT_EQ(headless.frontEnd.names[0].role, NameRole::FirstComputer);
  EXPECT_EQ(headless.frontEnd.names[1].role, NameRole::SecondComputer);
  EXPECT_EQ(headless.frontEnd.events, (std::vector<std::string>{"game 1"})) << "no message, no winner, no high score";
  EXPECT_EQ(Moves(), 141);
  for (const TurnRecord& turn : headless.frontEnd.turns) {
    EXPECT_TRUE(turn.demo) << "each move is shown after the demo's pause";
    ASSERT_EQ(turn.moves.size(), 1u);
  }
  EXPECT_EQ(headless.frontEnd.turns[0].mover, 1);
  EXPECT_EQ(headless.frontEnd.turns[1].mover, 2);
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::NoGame);
  EXPECT_EQ(headless.hiscores.Table().Slot(1).State, kSlotEmpty);
}

// The pace of showing must not touch the dice or the choice of moves. The bound of 1000 lies far
// above 141, so a false result means the demo ended by itself.
TEST_F(Demo, ShownTurnByTurnItPlaysTheSameGame) {
  HeadlessGame atOnce;
  atOnce.game.SeedDice(2);
  atOnce.game.StartDemo();
  StartShown();
  EXPECT_FALSE(RunFor(1000));
  EXPECT_EQ(headless.state.Position.Field, atOnce.state.Position.Field);
  EXPECT_EQ(Moves(), 141);
}

// The name labels failures and also becomes part of the test's name, so it has to differ between
// cases.
struct StopCase {
  const char* name;
  std::function<void(GameController&)> request;
};

class DemoStop : public Demo, public ::testing::WithParamInterface<StopCase> {};

// Every request that stops the demo waits for the move being shown: no
// further move starts, and no game replaces the demo.
TEST_P(DemoStop, TakesEffectAfterTheMoveBeingShown) {
  const StopCase& k = GetParam();
  StartShown();
  // Thirty moves is well short of the 141 of this seed, so the request arrives in the middle of a
  // game.
  ASSERT_TRUE(RunFor(30));
  k.request(headless.game);
  EXPECT_TRUE(headless.game.DemoRunning()) << k.name << ": the move goes on";
  headless.frontEnd.EndTurn(headless.game);
  EXPECT_EQ(Moves(), 30) << k.name << ": no move after the request";
  EXPECT_FALSE(headless.game.DemoRunning()) << k.name;
  EXPECT_FALSE(headless.game.GameActive()) << k.name;
  EXPECT_EQ(headless.frontEnd.questions, 0) << k.name;
  // The mode for two players would ask for names before its game, so a count of 0 shows that the
  // request only stopped the demo.
  EXPECT_EQ(headless.frontEnd.namesAsked, 0) << k.name << ": no new game starts";
}

// Starting the demo again is one of the stopping requests: while it runs, StartDemo ends it
// instead of beginning another.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemoStop,
    ::testing::Values(StopCase{"click",
                               [](GameController& g) {
                                 g.ClickSquare({3, 3});
                               }},
                      StopCase{"stop", [](GameController& g) { g.StopDemo(); }},
                      StopCase{"new", [](GameController& g) { g.NewGame(); }},
                      StopCase{"single play", [](GameController& g) { g.ChooseMode(PlayMode::Single); }},
                      StopCase{"two players", [](GameController& g) { g.ChooseMode(PlayMode::TwoPlayers); }},
                      StopCase{"demo again", [](GameController& g) { g.StartDemo(); }}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return testing::CaseName(p.param.name); });

// The earliest possible stop, before any turn has ended; the first move is still shown in full.
TEST_F(Demo, StopDuringTheFirstMoveEndsAfterIt) {
  headless.frontEnd.turnsTakeTime = true;
  headless.game.StartDemo();
  headless.game.StopDemo();
  headless.frontEnd.EndTurn(headless.game);
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(headless.frontEnd.names[0].role, NameRole::FirstComputer);
  EXPECT_FALSE(headless.game.DemoRunning());
}

// The demo runs to its end inside StartDemo, so no game is left to give up and NewGame has nothing
// to ask about. It returns to the mode still checked from before the demo, even though that mode's
// game never began.
TEST_F(Demo, NewAfterTheDemoRestartsTheCheckedModeWithoutAQuestion) {
  headless.frontEnd.namesAnswer = false;
  headless.game.ChooseMode(PlayMode::TwoPlayers);  // two players checked, names dialog cancelled
  headless.game.StartDemo();
  headless.frontEnd.namesAnswer = true;
  headless.game.NewGame();
  EXPECT_EQ(headless.frontEnd.questions, 0);
  // Once for the cancelled dialog and once for NewGame.
  EXPECT_EQ(headless.frontEnd.namesAsked, 2);
  EXPECT_TRUE(headless.game.GameActive());
  EXPECT_EQ(headless.game.Kind(), GameKind::TwoPlayers);
}

// Exit and the close box share one path to the Closing phase but differ in who ends the program:
// RequestExit does it itself, while MayClose only answers true.
TEST_F(Demo, ExitAndCloseDuringTheDemoAskNothing) {
  for (const bool closeBox : {false, true}) {
    HeadlessGame game;
    game.frontEnd.turnsTakeTime = true;
    game.game.StartDemo();
    for (int i = 0; i < 5; ++i) game.frontEnd.EndTurn(game.game);
    bool mayClose = false;
    if (closeBox) {
      mayClose = game.game.MayClose();
    } else {
      game.game.RequestExit();
    }
    // The end of a turn can still arrive after closing began, and it must not start another move.
    game.frontEnd.EndTurn(game.game);  // the move being shown ends after all
    EXPECT_EQ(game.frontEnd.questions, 0) << closeBox;
    EXPECT_EQ(game.frontEnd.programEnded, closeBox ? 0 : 1) << closeBox;
    EXPECT_EQ(mayClose, closeBox);
    EXPECT_FALSE(game.game.DemoRunning()) << closeBox;
    // StartDemo shows the first turn and each of the five ended turns brings one more, which makes
    // 6.
    EXPECT_EQ(game.frontEnd.turns.size(), 6u) << "no move after it";
    EXPECT_EQ(game.game.CurrentPhase(), Phase::Closing) << closeBox;
  }
}

}  // namespace
}  // namespace bramblox
