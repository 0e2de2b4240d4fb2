// The look-ahead player and the computer's turn: the value formula, the
// hand-over from the opening rules, the immediate win, the order rule of the
// replies, the random pick among the best squares and the double move.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/computer/look_ahead.h"
#include "core/computer/random_below.h"
#include "core/rules/scoring.h"
#include "core/rules/tournament_games.h"
#include "reference/computer_corpus.h"
#include "reference/reference_player.h"
#include "support/computer_moves.h"

namespace bramblox {
namespace {

using testing::ComputerMove;
using testing::ComputerTurn;

GameState StartOf(std::uint8_t game, std::uint16_t moveNumber, std::uint32_t seed = 1) {
  GameState state;
  state.Progress.SetGame(game);
  PutStartingChips(state.Position.Field, game);
  CountTallies(state.Position);
  state.Position.MoveNumber = moveNumber;
  state.Random.seed(seed);
  return state;
}

struct Chips {
  int column, row;
  TCell cell;
};

// A late position of the game on an otherwise empty board.
GameState PositionOf(std::uint8_t game, const std::vector<Chips>& squares) {
  GameState state = StartOf(game, 40);
  state.Position.Field.Clear();
  for (const Chips& s : squares) state.Position.Field.at(s.column, s.row) = s.cell;
  CountTallies(state.Position);
  return state;
}

struct ValueCase {
  int divisor;  // OppChips + OppThrees
  std::uint8_t replyThrees;
  std::int32_t value;
};

TEST(TrialValue, NearestIntegerWithHalvesToEven) {
  const ValueCase cases[] = {
      {3, 0, 333},  {16, 0, 62}, {16, 2, 188}, {7, 3, 571}, {1, 0, 1000}, {400, 0, 2},  // 2.5 goes down to 2
      {2000, 2, 2},                                                                     // 1.5 goes up to 2
      {6, 0, 167},                                                                      // 166.67
  };
  for (const ValueCase& c : cases) {
    // Split the divisor between chips and threes: only the sum counts.
    const int threes = c.divisor > 1 ? 1 : 0;
    const int chips = c.divisor - threes;
    if (chips > 255) continue;
    const TTrialRecord record{static_cast<std::uint8_t>(chips), static_cast<std::uint8_t>(threes), 9, c.replyThrees};
    EXPECT_EQ(TrialValue(record), c.value) << c.divisor << " / " << int{c.replyThrees};
  }
  EXPECT_EQ(TrialValue(TTrialRecord{200, 50, 0, 0}), 4) << "1000 / 250";
  EXPECT_EQ(TrialValue(TTrialRecord{0, 0, 0, 0}), kUntriedValue);
}

// The opening rules play with random draws of pass 4 on the starting field;
// the look-ahead values all 53 open squares alike there and draws once.
struct HandOverCase {
  std::uint8_t game;
  std::uint16_t moveNumber;
  bool opening;
};

class HandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, OpeningRulesOrLookAhead) {
  const HandOverCase c = GetParam();
  GameState state = StartOf(1, c.moveNumber, 77);
  state.Progress.SetGame(c.game);
  std::mt19937 oneDraw = state.Random;
  RandomBelow(oneDraw, 53);
  ASSERT_TRUE(ComputerMove(state, 1).has_value());
  EXPECT_EQ(state.Random == oneDraw, !c.opening);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandOver,
                         ::testing::Values(HandOverCase{3, 25, true}, HandOverCase{3, 26, false},
                                           HandOverCase{1, 0, true}, HandOverCase{2, 25, true},
                                           HandOverCase{4, 1, false}, HandOverCase{7, 0, false}));

TEST(ComputerMove, TakesTheFirstWipingSquareAtOnce) {
  // Player 2 keeps one square, (5,3); both (4,3) and (6,3) would take it.
  GameState state = PositionOf(4, {{5, 3, {2, 2}}, {4, 3, {1, 3}}, {6, 3, {1, 3}}, {2, 6, {1, 1}}});
  const std::mt19937 before = state.Random;
  const auto played = ComputerMove(state, 1);
  ASSERT_TRUE(played.has_value());
  EXPECT_EQ(played->Column, 4);
  EXPECT_EQ(played->Row, 3);
  EXPECT_EQ(state.Random, before) << "no value is computed, nothing is drawn";
  EXPECT_EQ(state.Position.Captured, 2);
  EXPECT_EQ(state.Position.Field.at(5, 3).Owner, 1);
  EXPECT_EQ(state.Position.Field.at(6, 3), (TCell{1, 3})) << "the later square is untouched";
}

TEST(ComputerMove, NeverPlaysAnOpponentSquare) {
  for (const corpus::Position& p :
       corpus::LoadPositions(std::string(BRAMBLOX_TEST_DATA_DIR) + "/computer_corpus.txt")) {
    GameState state;
    corpus::SetUp(state, p);
    const TField before = state.Position.Field;
    const auto played = ComputerMove(state, p.mover);
    ASSERT_TRUE(played.has_value());
    EXPECT_NE(before.at(played->Column, played->Row).Owner, Opponent(p.mover)) << corpus::FormatPosition(p);
  }
}

TEST(ComputerMove, NoMoveWithoutAnOpenSquare) {
  GameState state = StartOf(5, 40);
  for (TCell& cell : state.Position.Field.Cells) cell = {1, 2};
  const GameState before = state;
  EXPECT_FALSE(ComputerMove(state, 2).has_value());
  EXPECT_EQ(state.Position.Field, before.Position.Field);
  EXPECT_EQ(state.Random, before.Random);
}

TEST(ComputerMove, PicksUniformlyAmongTheBestSquares) {
  // On the starting field of game 1, late enough for the look-ahead, every
  // open square of player 1 has the value 1000: the pick is entry
  // RandomBelow(53) of the scan-order list.
  std::vector<Square> open;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      if (c != 9 || r != 6) open.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)});
    }
  }
  std::map<int, int> played;
  for (std::uint32_t seed = 0; seed < 5300; ++seed) {
    GameState state = StartOf(1, 30, seed);
    std::mt19937 dice = state.Random;
    const Square expected = open[RandomBelow(dice, 53)];
    const auto square = ComputerMove(state, 1);
    ASSERT_TRUE(square.has_value());
    ASSERT_EQ(square->Column, expected.Column) << "seed " << seed;
    ASSERT_EQ(square->Row, expected.Row) << "seed " << seed;
    ++played[SquareIndex(square->Column, square->Row)];
  }
  EXPECT_EQ(played.size(), 53u);
  for (const auto& [square, count] : played) {
    EXPECT_GT(count, 50) << square;
    EXPECT_LT(count, 150) << square;
  }
}

// Player 2 holds two three-chip squares and nothing else; every other square
// is player 1's. The reply on (1,1) takes player 1's only three-chip square
// (6 chips in all), the reply on (5,3) takes 8 chips but no three. Tried in
// that order the least total comes from the second and the threes from the
// first: (50, 0). Mirrored, the order turns round: (50, 1).
GameState OrderPosition(bool mirrored) {
  GameState state = StartOf(1, 40);
  for (TCell& cell : state.Position.Field.Cells) cell = {1, 1};
  auto put = [&](int c, int r, TCell cell) { state.Position.Field.at(mirrored ? kColumns + 1 - c : c, r) = cell; };
  put(1, 1, {2, 3});
  put(5, 3, {2, 3});
  put(2, 1, {1, 3});
  for (const auto& [c, r] : {std::pair{4, 3}, {6, 3}, {5, 2}, {5, 4}}) put(c, r, {1, 2});
  CountTallies(state.Position);
  return state;
}

TEST(ReplyOutlook, KeepsTheThreesOfTheReplyThatFirstReachedTheLeast) {
  for (const bool mirrored : {false, true}) {
    GameState state = OrderPosition(mirrored);
    ASSERT_EQ(state.Position.ChipTotal[1], 58);
    const TField before = state.Position.Field;
    std::uint8_t least = 0, threes = 0;
    ReplyOutlook(state, 2, least, threes);
    EXPECT_EQ(least, 50);
    EXPECT_EQ(threes, mirrored ? 1 : 0);
    EXPECT_EQ(state.Position.Field, before);
    reference::ReplyOutlook(state, 2, least, threes);
    EXPECT_EQ(least, 50);
    EXPECT_EQ(threes, mirrored ? 1 : 0);
  }
}

TEST(ReplyOutlook, ReplyThatWipesOutTheOtherSideGivesZeroes) {
  GameState state = PositionOf(1, {{3, 3, {2, 3}}, {4, 3, {1, 2}}, {8, 1, {2, 1}}});
  std::uint8_t least = 9, threes = 9;
  ReplyOutlook(state, 2, least, threes);
  EXPECT_EQ(least, 0);
  EXPECT_EQ(threes, 0);
}

TEST(ComputerMove, PlaysOnlyTheMoveChosen) {
  for (const std::uint16_t moveNumber : {std::uint16_t{5}, std::uint16_t{40}}) {  // opening, look-ahead
    GameState state = StartOf(1, moveNumber);
    const TField before = state.Position.Field;
    const auto square = ComputerMove(state, 2);
    ASSERT_TRUE(square.has_value());
    int changed = 0;
    for (int i = 0; i < kSquares; ++i) changed += !(state.Position.Field.Cells[i] == before.Cells[i]);
    EXPECT_EQ(changed, 1) << "the trials leave no trace";
    EXPECT_EQ(state.Position.Field.at(square->Column, square->Row).Owner, 2);
  }
}

struct TurnCase {
  std::uint8_t game;
  int moves;
};

class ComputerTurnMoves : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ComputerTurnMoves, MovesAndScoresOnce) {
  GameState state = StartOf(GetParam().game, 30, 5);
  state.Position.Score[2] = 1000;
  GameState byHand = state;
  const TurnMoves turn = ComputerTurn(state);
  EXPECT_EQ(turn.count, GetParam().moves);
  for (int i = 0; i < GetParam().moves; ++i) ComputerMove(byHand, 2);
  AddMoveScore(byHand.Position, 2);
  EXPECT_EQ(state.Position.Field, byHand.Position.Field);
  EXPECT_EQ(state.Position.Score[2], byHand.Position.Score[2]) << "scored once, after the last move";
  EXPECT_EQ(state.Position.Score[1], byHand.Position.Score[1]);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ComputerTurnMoves,
                         ::testing::Values(TurnCase{1, 1}, TurnCase{2, 1}, TurnCase{3, 1}, TurnCase{4, 1},
                                           TurnCase{5, 1}, TurnCase{6, 2}, TurnCase{7, 2}));

TEST(ComputerTurn, SecondMoveEvenAfterTheHumanIsWipedOut) {
  GameState state = PositionOf(7, {{5, 3, {1, 1}}, {4, 3, {2, 3}}, {8, 5, {2, 1}}});
  const TurnMoves turn = ComputerTurn(state);
  ASSERT_EQ(turn.count, 2);
  EXPECT_EQ(turn.moves[0].Column, 4);
  EXPECT_EQ(turn.moves[0].Row, 3);
  EXPECT_EQ(state.Position.ChipTotal[1], 0);
  EXPECT_EQ(state.Position.ChipTotal[2], 7) << "3 + 1 + 1 chips, and one more from each move";
}

TEST(ComputerTurn, NoMoveWithoutAnOpenSquare) {
  GameState state = StartOf(6, 40);
  for (TCell& cell : state.Position.Field.Cells) cell = {1, 1};
  const GameState before = state;
  EXPECT_EQ(ComputerTurn(state).count, 0);
  EXPECT_EQ(state.Position.Field, before.Position.Field);
  EXPECT_EQ(state.Position.Score[2], before.Position.Score[2]);
}

}  // namespace
}  // namespace bramblox
