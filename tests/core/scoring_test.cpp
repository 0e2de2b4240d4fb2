#include "core/rules/scoring.h"

#include <gtest/gtest.h>

namespace bramblox {
namespace {

// A board giving player 1 `chips` chips on `cells` squares and player 2
// `opponentChips` chips on one or more squares.
Position Board(int moveNumber, int chips, int cells, int captured, int opponentChips) {
  Position s;
  int i = 0;
  for (int left = chips; i < cells; ++i) {
    const int here = (i == cells - 1) ? left : std::min(3, left - (cells - 1 - i));
    s.Field.Cells[i] = {1, static_cast<std::uint8_t>(here)};
    left -= here;
  }
  for (int left = opponentChips; left > 0; ++i) {
    const int here = std::min(3, left);
    s.Field.Cells[i] = {2, static_cast<std::uint8_t>(here)};
    left -= here;
  }
  s.MoveNumber = static_cast<std::uint16_t>(moveNumber);
  s.Captured = static_cast<std::uint16_t>(captured);
  return s;
}

struct ScoreCase {
  int moveNumber, chips, cells, captured, opponentChips;
  std::int32_t before, after;
};

class MoveScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(MoveScore, AddsThePointsOfTheGamePhase) {
  const ScoreCase& k = GetParam();
  Position s = Board(k.moveNumber, k.chips, k.cells, k.captured, k.opponentChips);
  s.Score[1] = k.before;
  s.Score[2] = 1234;
  AddMoveScore(s, 1);
  EXPECT_EQ(s.Score[1], k.after);
  EXPECT_EQ(s.Score[2], 1234);
  EXPECT_EQ(s.ChipTotal[1], k.chips) << "the tallies are recounted first";
  EXPECT_EQ(s.CellTotal[1], k.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, MoveScore,
    ::testing::Values(
        ScoreCase{10, 12, 7, 3, 5, 100, 122},                                     // early: chips + squares + captures
        ScoreCase{0, 1, 1, 0, 1, 0, 2}, ScoreCase{75, 12, 7, 3, 5, 0, 22},        // last move of full points
        ScoreCase{76, 12, 7, 3, 5, 0, 11},                                        // halved
        ScoreCase{100, 12, 7, 3, 5, 0, 11}, ScoreCase{100, 13, 7, 3, 5, 0, 11},   // 23 halved, remainder dropped
        ScoreCase{150, 12, 7, 4, 5, 0, 11}, ScoreCase{151, 12, 7, 3, 5, 40, 43},  // only captures count
        ScoreCase{160, 20, 9, 3, 5, 40, 43},
        ScoreCase{160, 12, 7, 0, 5, 80, 30},  // nothing captured: 10 per opponent chip
        ScoreCase{160, 12, 7, 0, 5, 30, 0},   // floored at 0, not -20
        ScoreCase{200, 12, 7, 0, 5, 30, 0}, ScoreCase{201, 12, 7, 8, 5, 90, 40},  // from 201 every move costs
        ScoreCase{201, 12, 7, 8, 0, 90, 90},                                      // the opponent wiped out: nothing off
        ScoreCase{65535, 12, 7, 0, 2, 25, 5}, ScoreCase{10, 12, 7, 3, 5, -5, 17}));  // a negative score may grow back

TEST(MoveScoreLimits, ScoresWrapInsteadOfOverflowing) {
  Position s = Board(1, 1, 1, 0, 1);
  s.Score[1] = INT32_MAX;
  AddMoveScore(s, 1);
  EXPECT_EQ(s.Score[1], INT32_MIN + 1);
}

TEST(MoveScoreLimits, ScoresPlayer2FromItsOwnChips) {
  Position s = Board(160, 4, 2, 0, 6);
  s.Score[2] = 100;
  AddMoveScore(s, 2);
  EXPECT_EQ(s.Score[2], 60) << "10 for each of player 1's 4 chips";
}

}  // namespace
}  // namespace bramblox
