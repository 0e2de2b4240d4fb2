/*
 * Checks the rules for starting a two-player game, playing one move in it and giving it up, all on
 * a bare GameState with no real window. The window fake hands back preset answers and records what
 * it was asked and how the field was switched; the display fake keeps its calls as text, so the
 * order of drawing can be compared as well as the resulting state. Tests on the fixture begin in a
 * running game, while the others set up a state by hand so that both a reset and an untouched
 * value show. The last tests join the parts: a click asks before it replaces a running game, then
 * starts the checked mode again.
 */
#include <gtest/gtest.h>

#include "core/game/game_modes.h"
#include "core/rules/game_number.h"
#include "core/game/moves.h"
#include "fake_window.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::FakeWindow;
using testing::RecordingDisplay;

// A two-player game just started from the corners, drawn on a recording display.
class TwoPlayerGame : public ::testing::Test {
 protected:
  // The start itself draws and switches the field, so both records are emptied last. What a test
  // then finds in them comes from its own moves.
  void SetUp() override {
    state.display = &display;
    window.checked = PlayMode::TwoPlayers;
    StartDowble(state, window);
    display.calls.clear();
    window.fieldSwitches.clear();
  }

  GameState state;
  RecordingDisplay display;
  FakeWindow window;
};

TEST_F(TwoPlayerGame, StartsFromTheCornersWithPlayerOneToMove) {
  EXPECT_EQ(state.Field.at(1, 1), (TCell{1, 1}));
  EXPECT_EQ(state.Field.at(9, 6), (TCell{2, 1}));
  EXPECT_EQ(UnscrambleByte(state.GameNumber), 1);
  EXPECT_EQ(state.CurrentPlayer, 1);
  EXPECT_TRUE(state.GameActive);
  EXPECT_FALSE(state.VsComputer);
  EXPECT_TRUE(window.fieldEnabled);
  EXPECT_EQ(window.checked, PlayMode::TwoPlayers);
}

// The field is disabled for the length of the move and enabled again once the turn has passed,
// hence the pair false, true. The counters are shown before the new current player.
TEST_F(TwoPlayerGame, MovePlaysScoresAndPassesTheTurn) {
  EXPECT_EQ(TwoPlayerMove(state, window, 5, 3), TwoPlayerOutcome::TurnPassed);
  EXPECT_EQ(state.Field.at(5, 3), (TCell{1, 1}));
  EXPECT_EQ(state.MoveNumber, 1);
  EXPECT_EQ(state.TotalMoves, 1);
  EXPECT_EQ(state.CurrentPlayer, 2);
  EXPECT_EQ(state.Score[1], 4) << "2 chips + 2 squares + nothing captured";
  EXPECT_EQ(window.fieldSwitches, (std::vector<bool>{false, true}));
  const std::vector<std::string> expected{"ShowCurrentPlayer 1", "AnimateMove 5 3 1", "RefreshCell 5 3",
                                          "Delay 25",           "ShowCounters",      "ShowCurrentPlayer 2"};
  EXPECT_EQ(display.calls, expected);

  EXPECT_EQ(TwoPlayerMove(state, window, 4, 4), TwoPlayerOutcome::TurnPassed);
  EXPECT_EQ(state.MoveNumber, 1) << "player 2's moves are not counted";
  EXPECT_EQ(state.TotalMoves, 1);
  EXPECT_EQ(state.CurrentPlayer, 1);
}

// After the start (9,6) is player 2's corner. The refusal has to come before anything is counted,
// drawn or switched, so the field is not even briefly disabled.
TEST_F(TwoPlayerGame, OpponentSquareIsIgnored) {
  const GameState before = state;
  EXPECT_EQ(TwoPlayerMove(state, window, 9, 6), TwoPlayerOutcome::Ignored);
  EXPECT_EQ(state.Field, before.Field);
  EXPECT_EQ(state.MoveNumber, 0);
  EXPECT_EQ(state.CurrentPlayer, 1);
  EXPECT_TRUE(display.calls.empty());
  EXPECT_TRUE(window.fieldSwitches.empty());
}

// The chip added to the three on (8,6) makes the square spill over, which takes (9,6), player 2's
// only square. The field gets a single false and no true, because a finished game must not accept
// another click.
TEST_F(TwoPlayerGame, TakingTheLastChipWinsAndKeepsTheFieldDisabled) {
  state.Field.at(8, 6) = {1, 3};
  EXPECT_EQ(TwoPlayerMove(state, window, 8, 6), TwoPlayerOutcome::GameWon);
  EXPECT_EQ(state.Field.at(9, 6).Owner, 1);
  EXPECT_FALSE(state.GameActive);
  EXPECT_EQ(state.CurrentPlayer, 1) << "the turn does not pass after the last move";
  EXPECT_EQ(window.fieldSwitches, (std::vector<bool>{false}));
  EXPECT_EQ(display.calls.back(), "AnnounceWinner 1");
  EXPECT_EQ(display.Count("Delay 55"), 1) << "one wave, one pause";
  EXPECT_EQ(display.Count("Delay 25"), 0);
}

// Called directly, MakeMove counts the move and shows the player before the owner of the square
// matters, so a caller must refuse foreign squares beforehand, as TwoPlayerMove does. The 7 in
// Captured is a marker: it would change if the move went on to play.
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

// The chip on (4,4), the computer flag and the 12 moves are values a fresh start would overwrite,
// so their survival shows that the names are asked before anything is reset.
TEST(StartDowble, CancelledNamesLeaveTheRunningGame) {
  GameState state;
  RecordingDisplay display;
  state.display = &display;
  FakeWindow window;
  state.Field.at(4, 4) = {1, 2};
  state.VsComputer = 1;
  state.TotalMoves = 12;
  window.namesAnswer = false;
  StartDowble(state, window);
  EXPECT_EQ(window.checked, PlayMode::TwoPlayers) << "the mark moves whatever the answer";
  EXPECT_EQ(state.Field.at(4, 4), (TCell{1, 2}));
  EXPECT_TRUE(state.VsComputer);
  EXPECT_EQ(state.TotalMoves, 12);
  EXPECT_TRUE(display.calls.empty());
  EXPECT_TRUE(window.fieldSwitches.empty());
}

TEST(StartDowble, ResetsEveryCounterOfThePreviousGame) {
  GameState state;
  FakeWindow window;
  state.Score[1] = 50;
  state.Score[2] = -3;
  state.Continues = 0x30;
  // The game number is held scrambled, so it must be written through ScrambleByte and read through
  // UnscrambleByte; a plain 5 here would not mean game 5.
  state.GameNumber = ScrambleByte(5);
  state.MoveNumber = state.TotalMoves = 40;
  state.CurrentPlayer = 2;
  state.NetworkGame = 1;
  state.Field.at(5, 5) = {2, 3};
  StartDowble(state, window);
  EXPECT_EQ(state.Score[1], 0);
  EXPECT_EQ(state.Score[2], 0);
  EXPECT_EQ(state.Continues, 0);
  EXPECT_EQ(UnscrambleByte(state.GameNumber), 1);
  EXPECT_EQ(state.MoveNumber, 0);
  EXPECT_EQ(state.TotalMoves, 0);
  EXPECT_EQ(state.CurrentPlayer, 1);
  EXPECT_FALSE(state.NetworkGame);
  EXPECT_EQ(state.Field.at(5, 5), (TCell{0, 0}));
  // The totals are those of the new field: one chip for player 2 and one square for player 1, with
  // nothing left of the three chips on (5,5).
  EXPECT_EQ(state.ChipTotal[2], 1);
  EXPECT_EQ(state.CellTotal[1], 1);
}

// One state and what ConfirmAbort must do with it. In the rows where asks is false, answer is the
// opposite of expected, so a result taken from the window's answer by mistake would fail.
struct AbortCase {
  const char* name;
  bool vsComputer, gameActive, demoRunning;
  int game, totalMoves;
  bool asks;
  bool answer;
  bool expected;
};

class ConfirmAbortCases : public ::testing::TestWithParam<AbortCase> {};

// A running demo refuses without a question, and a state with no active game agrees without one.
// So does game 1 against the computer before its first move. Otherwise the player decides: game 4
// asks even at 0 moves, and so does a two-player game.
TEST_P(ConfirmAbortCases, AsksOnlyWhenAGameIsUnderWay) {
  const AbortCase& k = GetParam();
  GameState state;
  state.VsComputer = k.vsComputer;
  state.GameActive = k.gameActive;
  state.DemoRunning = k.demoRunning;
  state.GameNumber = ScrambleByte(static_cast<std::uint8_t>(k.game));
  state.TotalMoves = static_cast<std::uint16_t>(k.totalMoves);
  state.Field.at(3, 3) = {1, 2};
  const GameState before = state;
  FakeWindow window;
  window.yesNoAnswer = k.answer;

  EXPECT_EQ(ConfirmAbort(state, window), k.expected) << k.name;
  // This has to be an ASSERT, since the next check reads questions[0] and must not run on an empty
  // list.
  ASSERT_EQ(window.questions.size(), k.asks ? 1u : 0u) << k.name;
  if (k.asks) {
    EXPECT_EQ(window.questions[0], "Предупреждение!|Текущая игра не окончена.\r\nЖелаете прервать её?");
  }
  // Even a Yes leaves the field and the active flag alone. Clearing the old game is left to
  // whatever starts the next one.
  EXPECT_EQ(state.Field, before.Field) << k.name;
  EXPECT_EQ(state.GameActive, before.GameActive) << k.name;
}

// The last argument builds each test's name from its row, since gtest does not accept the spaces
// and commas these names contain. The names must also stay distinct after that conversion.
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
  GameState state;
  FakeWindow window;
  window.checked = PlayMode::Single;
  N3Click(state, window);
  EXPECT_EQ(window.namesAsked, 0);
  EXPECT_FALSE(state.GameActive) << "single play starts nothing here";

  window.checked = PlayMode::TwoPlayers;
  N3Click(state, window);
  EXPECT_EQ(window.namesAsked, 1);
  EXPECT_TRUE(state.GameActive);

  // The game started by the previous click has no move yet, but a two-player game is asked about
  // from the start. The count of one question afterwards also proves that the previous click, with
  // no game active, asked nothing.
  window.yesNoAnswer = false;
  N3Click(state, window);
  EXPECT_EQ(window.questions.size(), 1u);
  EXPECT_EQ(window.namesAsked, 1) << "No keeps the game";

  window.yesNoAnswer = true;
  N3Click(state, window);
  EXPECT_EQ(window.namesAsked, 2) << "Yes asks the names again";
}

}  // namespace
}  // namespace bramblox
