// The opening rules: each pass, its tie rule, and the fall-backs.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/computer/opening_player.h"
#include "core/computer/random_below.h"
#include "core/rules/tournament_games.h"
#include "support/computer_moves.h"

namespace bramblox {
namespace {

using testing::OpeningMove;

struct Chips {
  int column, row;
  Player owner;
  std::uint8_t chips;
};

GameState Position(const std::vector<Chips>& squares, std::uint8_t game = 1) {
  GameState state;
  state.Progress.SetGame(game);
  for (const Chips& s : squares) state.Position.Field.at(s.column, s.row) = {s.owner, s.chips};
  CountTallies(state.Position);
  return state;
}

struct PassCase {
  const char* name;
  std::vector<Chips> squares;
  Square expected;
};

class OpeningPasses : public ::testing::TestWithParam<PassCase> {};

// Each of these positions is decided by passes 1 to 3, with player 1 to move:
// no draw is made.
TEST_P(OpeningPasses, PlaysTheRuleSquare) {
  GameState state = Position(GetParam().squares);
  const std::mt19937 before = state.Random;
  const std::optional<Square> played = OpeningMove(state, 1);
  ASSERT_TRUE(played.has_value());
  EXPECT_EQ(played->Column, GetParam().expected.Column);
  EXPECT_EQ(played->Row, GetParam().expected.Row);
  EXPECT_EQ(state.Random, before) << "passes 1 to 3 draw nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningPasses,
    ::testing::Values(
        // Pass 1: the explosion into (7,4) also takes (6,5): the better balance.
        PassCase{"ExplodeBestBalance", {{2, 2, 1, 3}, {3, 2, 2, 3}, {6, 4, 1, 3}, {7, 4, 2, 3}, {6, 5, 2, 2}}, {6, 4}},
        // Pass 1 with equal balances: the first in scan order.
        PassCase{"ExplodeTieFirst", {{2, 2, 1, 3}, {3, 2, 2, 3}, {6, 4, 1, 3}, {7, 4, 2, 3}}, {2, 2}},
        // Pass 1 comes before pass 2 even with a weaker square.
        PassCase{"ExplodeBeforeBuild", {{2, 2, 1, 2}, {3, 2, 2, 2}, {2, 3, 2, 1}, {6, 4, 1, 3}, {7, 4, 2, 3}}, {6, 4}},
        // Pass 2: value is every opponent chip beside the square: 2 + 1 beats 2.
        PassCase{
            "BuildCountsAllNeighbours", {{2, 2, 1, 2}, {3, 2, 2, 2}, {6, 4, 1, 2}, {7, 4, 2, 2}, {6, 5, 2, 1}}, {6, 4}},
        PassCase{"BuildTieFirst", {{2, 2, 1, 2}, {3, 2, 2, 2}, {6, 4, 1, 2}, {7, 4, 2, 2}}, {2, 2}},
        // Pass 2 skips a two-chip square that also has an opponent three beside it.
        PassCase{"BuildSkipsThreatenedSquare",
                 {{2, 2, 1, 2}, {3, 2, 2, 2}, {2, 3, 2, 3}, {6, 4, 1, 2}, {7, 4, 2, 2}},
                 {6, 4}},
        // Pass 3: a one-chip square beside an opponent one, not beside a two.
        PassCase{"BuildAtHeightOne", {{2, 2, 1, 1}, {3, 2, 2, 1}, {2, 3, 2, 2}, {6, 4, 1, 1}, {7, 4, 2, 1}}, {6, 4}},
        // An empty square is never a candidate of passes 1 to 3, and the
        // opponent's squares are not the mover's: pass 3 picks the own square.
        PassCase{"OnlyOwnSquaresAreCandidates", {{5, 3, 2, 1}, {5, 4, 1, 1}}, {5, 4}}),
    [](const ::testing::TestParamInfo<PassCase>& passCase) { return std::string(passCase.param.name); });

TEST(OpeningMove, NeighbourTestsNeverWrap) {
  // Game 6: player 1's explosions wrap, the neighbour tests do not.
  GameState state = Position({{1, 3, 1, 2}, {9, 3, 2, 2}}, 6);
  EXPECT_FALSE(HasThreat(state.Position.Field, 1, 3, 1, 2, 2, 2));
  EXPECT_EQ(NeighbourChips(state.Position.Field, 1, 3, 1), 0);
  EXPECT_TRUE(HasThreat(state.Position.Field, 8, 3, 1, 2, 3, 3));
  EXPECT_EQ(NeighbourChips(state.Position.Field, 8, 3, 1), 2);
}

TEST(OpeningMove, RandomQuietSquareDrawsColumnThenRow) {
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    GameState state = Position({});
    PutStartingChips(state.Position.Field, 1);
    state.Random.seed(seed);
    std::mt19937 dice = state.Random;
    // The first drawn square with fewer than 3 chips, not the opponent's and
    // with no opponent beside it.
    int column = 0, row = 0;
    do {
      column = static_cast<int>(RandomBelow(dice, kColumns)) + 1;
      row = static_cast<int>(RandomBelow(dice, kRows)) + 1;
    } while ((column == 9 && row == 6) || (column == 8 && row == 6) || (column == 9 && row == 5));
    const std::optional<Square> played = OpeningMove(state, 1);
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->Column, column) << "seed " << seed;
    EXPECT_EQ(played->Row, row) << "seed " << seed;
    EXPECT_EQ(state.Random, dice);
    EXPECT_EQ(state.Position.Field.at(column, row).Owner, 1);
  }
}

TEST(OpeningMove, FirstOpenSquareWhenNoQuietSquareIsLeft) {
  // Every square is the opponent's except two: (4,2) holds 3 chips (pass 4
  // cannot take it) and (6,5) has opponents beside it. Pass 5 plays (4,2),
  // the first open square in scan order, and it explodes.
  GameState state;
  state.Progress.SetGame(1);
  for (TCell& cell : state.Position.Field.Cells) cell = {2, 1};
  state.Position.Field.at(4, 2) = {1, 3};
  state.Position.Field.at(6, 5) = {0, 0};
  CountTallies(state.Position);
  const std::optional<Square> played = OpeningMove(state, 1);
  ASSERT_TRUE(played.has_value());
  EXPECT_EQ(played->Column, 4);
  EXPECT_EQ(played->Row, 2);
  EXPECT_EQ(state.Position.Field.at(4, 2).Owner, 0) << "the three-chip square exploded";
  EXPECT_EQ(state.Position.Field.at(3, 2), (TCell{1, 2}));
}

TEST(OpeningMove, NoMoveWhenEverySquareIsTheOpponents) {
  GameState state;
  for (TCell& cell : state.Position.Field.Cells) cell = {2, 1};
  const GameState before = state;
  EXPECT_FALSE(OpeningMove(state, 1).has_value());
  EXPECT_EQ(state.Position.Field, before.Position.Field);
  EXPECT_EQ(state.Position.Captured, before.Position.Captured);
}

}  // namespace
}  // namespace bramblox
