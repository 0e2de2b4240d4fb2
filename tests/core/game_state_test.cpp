/*
 * Pins down the basic data of the game: who opposes whom, how squares lie in memory, how numbers
 * are stored scrambled, and how chips are placed and counted. The tests fill a field or a stored
 * byte by hand, call the function and compare the outcome with numbers worked out beforehand. They
 * share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "core/rules/game_number.h"
#include "core/rules/game_state.h"
#include "core/rules/tournament_games.h"

namespace bramblox {
namespace {

TEST(Players, OpponentOfEachPlayer) {
  EXPECT_EQ(Opponent(1), 2);
  EXPECT_EQ(Opponent(2), 1);
}

// A square's index is (column - 1) * 6 + (row - 1): (2,1) gives 6, (1,6) gives 5, and (9,6) gives
// 53.
TEST(Field, IsColumnMajorBlock) {
  TField field{};
  field.at(2, 1) = {1, 3};
  field.at(1, 6) = {2, 2};
  EXPECT_EQ(field.Cells[6].Chips, 3) << "(2,1) follows the six rows of column 1";
  EXPECT_EQ(field.Cells[5].Owner, 2);
  EXPECT_EQ(&field.at(9, 6), &field.Cells[53]);
}

TEST(GameNumber, ScramblingRoundTripsEveryByte) {
  for (int v = 0; v < 256; ++v) {
    const auto value = static_cast<std::uint8_t>(v);
    EXPECT_EQ(UnscrambleByte(ScrambleByte(value)), value);
  }
  EXPECT_EQ(ScrambleByte(0), 0);
  EXPECT_NE(ScrambleByte(5), 5) << "the stored form must not be the plain number";
}

// Sums wrap at 256: 5 + 255 = 260 leaves 4, so adding 255 takes one away.
TEST(GameNumber, AddToScrambledStepsAndWraps) {
  std::uint8_t stored = ScrambleByte(5);
  AddToScrambled(stored, 255);
  EXPECT_EQ(stored, ScrambleByte(4));
  AddToScrambled(stored, 1);
  EXPECT_EQ(stored, ScrambleByte(5));
  stored = ScrambleByte(255);
  AddToScrambled(stored, 1);
  EXPECT_EQ(stored, 0);
}

TEST(CountTallies, CountsEveryOwnedSquare) {
  GameState s;
  // Stale totals show that a count starts from zero instead of adding to what is there.
  s.Position.ChipTotal[1] = s.Position.CellTotal[2] = 77;
  CountTallies(s.Position);
  EXPECT_EQ(s.Position.ChipTotal[1], 0);
  EXPECT_EQ(s.Position.CellTotal[2], 0);

  PutStartingChips(s.Position.Field, 1);
  CountTallies(s.Position);
  EXPECT_EQ(s.Position.ChipTotal[1], 1);
  EXPECT_EQ(s.Position.CellTotal[1], 1);
  EXPECT_EQ(s.Position.ChipTotal[2], 1);
  EXPECT_EQ(s.Position.CellTotal[2], 1);

  s.Position.Field.at(5, 3) = {2, 5};  // left full by a stopped chain
  CountTallies(s.Position);
  EXPECT_EQ(s.Position.ChipTotal[2], 6);
  EXPECT_EQ(s.Position.CellTotal[2], 2);

  for (TCell& cell : s.Position.Field.Cells) cell = {1, 3};
  CountTallies(s.Position);
  EXPECT_EQ(s.Position.ChipTotal[1], 162);
  EXPECT_EQ(s.Position.CellTotal[1], 54);
  EXPECT_EQ(s.Position.ChipTotal[2], 0);
}

struct StartCase {
  int game;
  int c1, r1, c2, r2;
};

class StartingPositions : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartingPositions, PutsOneChipEachAndNothingElse) {
  const StartCase& k = GetParam();
  TField field{};
  // These 3 chips have to vanish, or the sums below would be too high.
  field.at(5, 5) = {2, 3};
  PutStartingChips(field, static_cast<std::uint8_t>(k.game));
  int chips = 0;
  for (const TCell& cell : field.Cells) chips += cell.Chips;
  if (k.c1 == 0) {
    EXPECT_EQ(chips, 0);
    return;
  }
  EXPECT_EQ(chips, 2);
  EXPECT_EQ(field.at(k.c1, k.r1).Owner, 1);
  EXPECT_EQ(field.at(k.c1, k.r1).Chips, 1);
  EXPECT_EQ(field.at(k.c2, k.r2).Owner, 2);
  EXPECT_EQ(field.at(k.c2, k.r2).Chips, 1);
}

// Games 3 to 5 start one square in from the corners that games 1, 2, 6 and 7 use. 0 and 8 get an
// empty field, marked by c1 = 0.
INSTANTIATE_TEST_SUITE_P(ByGame, StartingPositions,
                         ::testing::Values(StartCase{1, 1, 1, 9, 6}, StartCase{2, 1, 1, 9, 6}, StartCase{3, 2, 2, 8, 5},
                                           StartCase{4, 2, 2, 8, 5}, StartCase{5, 2, 2, 8, 5}, StartCase{6, 1, 1, 9, 6},
                                           StartCase{7, 1, 1, 9, 6}, StartCase{0, 0, 0, 0, 0},
                                           StartCase{8, 0, 0, 0, 0}));

}  // namespace
}  // namespace bramblox
