#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/game/game_controller.h"
#include "core/rules/game_number.h"
#include "support/recording_display.h"
#include "support/scripted_front_end.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using testing::ScriptedFrontEnd;
using testing::RecordingDisplay;

// A two-player game just started from the corners, drawn on a recording display.
class TwoPlayerGame : public ::testing::Test {
 protected:
  void SetUp() override {
    game.AttachDisplay(&display);
    game.StartDowble();
    display.calls.clear();
    window.fieldSwitches.clear();
  }

  HeadlessGame headless;
  GameController& game = headless.game;
  GameState& state = headless.state;
  ScriptedFrontEnd& window = headless.frontEnd;
  RecordingDisplay display;
};

TEST_F(TwoPlayerGame, StartsFromTheCornersWithPlayerOneToMove) {
  EXPECT_EQ(state.Field.at(1, 1), (TCell{1, 1}));
  EXPECT_EQ(state.Field.at(9, 6), (TCell{2, 1}));
  EXPECT_EQ(UnscrambleByte(state.GameNumber), 1);
  EXPECT_EQ(state.CurrentPlayer, 1);
  EXPECT_TRUE(state.GameActive);
  EXPECT_FALSE(state.VsComputer);
  EXPECT_TRUE(window.fieldEnabled);
  EXPECT_EQ(window.marked, PlayMode::TwoPlayers);
}

TEST_F(TwoPlayerGame, MovePlaysScoresAndPassesTheTurn) {
  EXPECT_EQ(game.TwoPlayerMove(5, 3), TwoPlayerOutcome::TurnPassed);
  EXPECT_EQ(state.Field.at(5, 3), (TCell{1, 1}));
  EXPECT_EQ(state.MoveNumber, 1);
  EXPECT_EQ(state.TotalMoves, 1);
  EXPECT_EQ(state.CurrentPlayer, 2);
  EXPECT_EQ(state.Score[1], 4) << "2 chips + 2 squares + nothing captured";
  EXPECT_EQ(window.fieldSwitches, (std::vector<bool>{false, true}));
  const std::vector<std::string> expected{"ShowCurrentPlayer 1", "AnimateMove 5 3 1", "RefreshCell 5 3",
                                          "Delay 25",           "ShowCounters",      "ShowCurrentPlayer 2"};
  EXPECT_EQ(display.calls, expected);

  EXPECT_EQ(game.TwoPlayerMove(4, 4), TwoPlayerOutcome::TurnPassed);
  EXPECT_EQ(state.MoveNumber, 1) << "player 2's moves are not counted";
  EXPECT_EQ(state.TotalMoves, 1);
  EXPECT_EQ(state.CurrentPlayer, 1);
}

TEST_F(TwoPlayerGame, OpponentSquareIsIgnored) {
  const GameState before = state;
  EXPECT_EQ(game.TwoPlayerMove(9, 6), TwoPlayerOutcome::Ignored);
  EXPECT_EQ(state.Field, before.Field);
  EXPECT_EQ(state.MoveNumber, 0);
  EXPECT_EQ(state.CurrentPlayer, 1);
  EXPECT_TRUE(display.calls.empty());
  EXPECT_TRUE(window.fieldSwitches.empty());
}

TEST_F(TwoPlayerGame, TakingTheLastChipWinsAndKeepsTheFieldDisabled) {
  state.Field.at(8, 6) = {1, 3};
  EXPECT_EQ(game.TwoPlayerMove(8, 6), TwoPlayerOutcome::GameWon);
  EXPECT_EQ(state.Field.at(9, 6).Owner, 1);
  EXPECT_FALSE(state.GameActive);
  EXPECT_EQ(state.CurrentPlayer, 1) << "the turn does not pass after the last move";
  EXPECT_EQ(window.fieldSwitches, (std::vector<bool>{false}));
  EXPECT_EQ(display.calls.back(), "AnnounceWinner 1");
  EXPECT_EQ(display.Count("Delay 55"), 1) << "one wave, one pause";
  EXPECT_EQ(display.Count("Delay 25"), 0);
}

TEST(MakeMove, CountsPlayerOnesMoveEvenOnAForeignSquare) {
  GameState state;
  RecordingDisplay display;
  state.display = &display;
  state.Field.at(2, 2) = {2, 1};
  state.Captured = 7;
  MakeMove(state, 2, 2, 1);
  EXPECT_EQ(state.MoveNumber, 1);
  EXPECT_EQ(state.TotalMoves, 1);
  EXPECT_EQ(state.Field.at(2, 2), (TCell{2, 1}));
  EXPECT_EQ(state.Captured, 7);
  EXPECT_EQ(display.calls, (std::vector<std::string>{"ShowCurrentPlayer 1"}));
}

TEST(StartDowble, CancelledNamesLeaveTheRunningGame) {
  HeadlessGame headless;
  GameState& state = headless.state;
  ScriptedFrontEnd& window = headless.frontEnd;
  RecordingDisplay display;
  headless.game.AttachDisplay(&display);
  state.Field.at(4, 4) = {1, 2};
  state.VsComputer = 1;
  state.TotalMoves = 12;
  window.namesAnswer = false;
  headless.game.StartDowble();
  EXPECT_EQ(window.marked, PlayMode::TwoPlayers) << "the mark moves whatever the answer";
  EXPECT_EQ(state.Field.at(4, 4), (TCell{1, 2}));
  EXPECT_TRUE(state.VsComputer);
  EXPECT_EQ(state.TotalMoves, 12);
  EXPECT_TRUE(display.calls.empty());
  EXPECT_TRUE(window.fieldSwitches.empty());
}

TEST(StartDowble, ResetsEveryCounterOfThePreviousGame) {
  HeadlessGame headless;
  GameState& state = headless.state;
  state.Score[1] = 50;
  state.Score[2] = -3;
  state.Continues = 0x30;
  state.GameNumber = ScrambleByte(5);
  state.MoveNumber = state.TotalMoves = 40;
  state.CurrentPlayer = 2;
  state.NetworkGame = 1;
  state.Field.at(5, 5) = {2, 3};
  headless.game.StartDowble();
  EXPECT_EQ(state.Score[1], 0);
  EXPECT_EQ(state.Score[2], 0);
  EXPECT_EQ(state.Continues, 0);
  EXPECT_EQ(UnscrambleByte(state.GameNumber), 1);
  EXPECT_EQ(state.MoveNumber, 0);
  EXPECT_EQ(state.TotalMoves, 0);
  EXPECT_EQ(state.CurrentPlayer, 1);
  EXPECT_FALSE(state.NetworkGame);
  EXPECT_EQ(state.Field.at(5, 5), (TCell{0, 0}));
  EXPECT_EQ(state.ChipTotal[2], 1);
  EXPECT_EQ(state.CellTotal[1], 1);
}

struct AbortCase {
  const char* name;
  bool vsComputer, gameActive, demoRunning;
  int game, totalMoves;
  bool asks;
  bool answer;
  bool expected;
};

class ConfirmAbortCases : public ::testing::TestWithParam<AbortCase> {};

TEST_P(ConfirmAbortCases, AsksOnlyWhenAGameIsUnderWay) {
  const AbortCase& k = GetParam();
  HeadlessGame headless;
  GameState& state = headless.state;
  ScriptedFrontEnd& window = headless.frontEnd;
  state.VsComputer = k.vsComputer;
  state.GameActive = k.gameActive;
  state.DemoRunning = k.demoRunning;
  state.GameNumber = ScrambleByte(static_cast<std::uint8_t>(k.game));
  state.TotalMoves = static_cast<std::uint16_t>(k.totalMoves);
  state.Field.at(3, 3) = {1, 2};
  const GameState before = state;
  window.yesNoAnswer = k.answer;

  EXPECT_EQ(headless.game.ConfirmAbort(), k.expected) << k.name;
  ASSERT_EQ(window.questions.size(), k.asks ? 1u : 0u) << k.name;
  if (k.asks) {
    EXPECT_EQ(window.questions[0], "Предупреждение!|Текущая игра не окончена.\r\nЖелаете прервать её?");
  }
  EXPECT_EQ(state.Field, before.Field) << k.name;
  EXPECT_EQ(state.GameActive, before.GameActive) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmAbortCases,
    ::testing::Values(AbortCase{"after start-up", true, false, false, 0, 0, false, false, true},
                      AbortCase{"first game, no move yet", true, true, false, 1, 0, false, false, true},
                      AbortCase{"first game after a move, No", true, true, false, 1, 1, true, false, false},
                      AbortCase{"game 4, Yes", true, true, false, 4, 0, true, true, true},
                      AbortCase{"two players, running, No", false, true, false, 1, 0, true, false, false},
                      AbortCase{"two players, running, Yes", false, true, false, 1, 0, true, true, true},
                      AbortCase{"two players, game over", false, false, false, 1, 9, false, false, true},
                      AbortCase{"demo running", true, true, true, 3, 5, false, true, false}),
    [](const ::testing::TestParamInfo<AbortCase>& p) { return testing::CaseName(p.param.name); });

TEST(N3Click, RestartsTheCheckedMode) {
  HeadlessGame headless;
  GameState& state = headless.state;
  ScriptedFrontEnd& window = headless.frontEnd;
  GameController& game = headless.game;
  ASSERT_EQ(game.CheckedMode(), PlayMode::Single);
  game.N3Click();
  EXPECT_EQ(window.namesAsked, 0);
  EXPECT_TRUE(state.GameActive) << "a tournament starts, without a question";
  EXPECT_TRUE(window.questions.empty());
  EXPECT_EQ(window.names[1], "Компьютер");

  window.namesAnswer = false;
  game.N9Click();
  EXPECT_EQ(game.CheckedMode(), PlayMode::TwoPlayers) << "the mark moves whatever the answer";
  window.namesAnswer = true;
  game.N3Click();
  EXPECT_EQ(window.namesAsked, 2);
  EXPECT_TRUE(state.GameActive);
  EXPECT_EQ(window.names[0], "Игрок 1");

  window.yesNoAnswer = false;
  game.N3Click();
  EXPECT_EQ(window.questions.size(), 1u);
  EXPECT_EQ(window.namesAsked, 2) << "No keeps the game";

  window.yesNoAnswer = true;
  game.N3Click();
  EXPECT_EQ(window.namesAsked, 3) << "Yes asks the names again";
}


// Requests that arrive in the middle of a move, as events handled inside one
// of its pauses: none acts before the move has been played to its end.
struct DuringMoveCase {
  const char* name;
  std::function<bool(GameController&)> request;  // what it answered at once, if anything
  bool yesAnswer;
  int questionsAfter;  // asked once the move has ended
  int programEnded;
};

class RequestDuringMove : public ::testing::TestWithParam<DuringMoveCase> {};

class PausingDisplay : public RecordingDisplay {
 public:
  std::function<void()> duringMove;
  void Delay(int milliseconds) override {
    RecordingDisplay::Delay(milliseconds);
    if (duringMove) std::exchange(duringMove, nullptr)();
  }
};

TEST_P(RequestDuringMove, WaitsForTheMovesEnd) {
  const DuringMoveCase& k = GetParam();
  HeadlessGame headless;
  GameController& game = headless.game;
  ScriptedFrontEnd& frontEnd = headless.frontEnd;
  PausingDisplay display;
  game.AttachDisplay(&display);
  game.StartDowble();
  frontEnd.yesNoAnswer = k.yesAnswer;
  frontEnd.activities.clear();

  bool answered = true;
  display.duringMove = [&] {
    EXPECT_EQ(game.CurrentActivity(), Activity::ShowingMove) << k.name;
    answered = k.request(game);
    EXPECT_TRUE(frontEnd.questions.empty()) << k.name << ": nothing is asked in the middle of a move";
    EXPECT_EQ(frontEnd.namesAsked, 1) << k.name;
    EXPECT_FALSE(game.ClickSquare({3, 3})) << "no second move inside the first";
  };
  EXPECT_TRUE(game.ClickSquare({5, 3}));

  EXPECT_FALSE(answered) << k.name << ": refused or put off";
  EXPECT_EQ(headless.state.Field.at(5, 3), (TCell{1, 1})) << k.name;
  EXPECT_EQ(headless.state.Field.at(3, 3), (TCell{0, 0})) << k.name;
  EXPECT_EQ(headless.state.CurrentPlayer, 2) << k.name << ": the move was played to its end";
  EXPECT_EQ(frontEnd.namesAsked, 1) << k.name << ": no new game";
  EXPECT_EQ(static_cast<int>(frontEnd.questions.size()), k.questionsAfter) << k.name;
  EXPECT_EQ(frontEnd.programEnded, k.programEnded) << k.name;
  ASSERT_GE(frontEnd.activities.size(), 2u);
  EXPECT_EQ(frontEnd.activities[0], Activity::ShowingMove);
  EXPECT_EQ(frontEnd.activities[1], Activity::Idle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestDuringMove,
    ::testing::Values(
        DuringMoveCase{"new game", [](GameController& g) { g.N3Click(); return false; }, true, 0, 0},
        DuringMoveCase{"two players", [](GameController& g) { g.N9Click(); return false; }, true, 0, 0},
        DuringMoveCase{"exit, No", [](GameController& g) { g.N5Click(); return false; }, false, 1, 0},
        DuringMoveCase{"exit, Yes", [](GameController& g) { g.N5Click(); return false; }, true, 1, 1},
        DuringMoveCase{"close box, No", [](GameController& g) { return g.FormCloseQuery(); }, false, 1, 0},
        DuringMoveCase{"close box, Yes", [](GameController& g) { return g.FormCloseQuery(); }, true, 1, 1},
        DuringMoveCase{"exit and close box", [](GameController& g) { g.N5Click(); return g.FormCloseQuery(); },
                       true, 1, 1}),
    [](const ::testing::TestParamInfo<DuringMoveCase>& p) { return testing::CaseName(p.param.name); });

TEST(EndOfProgram, ClosingAfterAConfirmedExitAsksNoMore) {
  HeadlessGame headless;
  headless.game.StartDowble();
  headless.game.N5Click();
  ASSERT_EQ(headless.frontEnd.programEnded, 1);
  EXPECT_EQ(headless.game.CurrentActivity(), Activity::Closing);
  EXPECT_TRUE(headless.game.FormCloseQuery()) << "the window the exit closes";
  EXPECT_EQ(headless.frontEnd.questions.size(), 1u);
}
}  // namespace
}  // namespace bramblox
