// The trial chain reaction against PlaceChip without display, on every square
// of every corpus position for both players, also on boards that a stopped
// chain left with full squares.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/computer/trial_reaction.h"
#include "core/rules/chain_reaction.h"
#include "reference/computer_corpus.h"

namespace bramblox {
namespace {

// A trial must end as PlaceChip ends, except that once the other side has no
// chips left it may stop early: then only that count has to agree.
void ExpectSameEnd(GameState& state, int square, Player player, TrialReaction& reaction, const std::string& where) {
  TrialBoard board = TrialBoard::From(state.Position.Field);
  reaction.Place(board, square, player);
  const int column = square / kRows + 1, row = square % kRows + 1;
  PlaceChip(state, column, row, player, false);
  CountTallies(state.Position);
  const Player other = Opponent(player);
  ASSERT_EQ(board.Chips[other], state.Position.ChipTotal[other]) << where;
  if (state.Position.ChipTotal[other] == 0) return;
  for (int i = 0; i < kSquares; ++i)
    ASSERT_EQ(board.Cells[i], state.Position.Field.Cells[i]) << where << " square " << i;
  ASSERT_EQ(board.Chips[player], state.Position.ChipTotal[player]) << where;
  int threes[3]{};
  for (const TCell cell : state.Position.Field.Cells) threes[cell.Owner] += cell.Chips == 3;
  ASSERT_EQ(board.Threes[1], threes[1]) << where;
  ASSERT_EQ(board.Threes[2], threes[2]) << where;
}

TEST(TrialReaction, EndsAsPlaceChipDoes) {
  std::vector<Square> lists[2];
  for (const bool withFullSquare : {false, true}) {
    for (const corpus::Position& p :
         corpus::LoadPositions(std::string(BRAMBLOX_TEST_DATA_DIR) + "/computer_corpus.txt")) {
      GameState base;
      corpus::SetUp(base, p);
      // A square left full by a stopped chain makes the trial go wave by wave.
      if (withFullSquare) base.Position.Field.Cells[SquareIndex(5, 3)] = {Opponent(p.mover), 5};
      TrialReaction reaction(p.game, lists[0], lists[1]);
      for (const Player player : {Player{1}, Player{2}}) {
        for (int square = 0; square < kSquares; ++square) {
          if (base.Position.Field.Cells[square].Owner == Opponent(player)) continue;
          GameState state = base;
          ExpectSameEnd(state, square, player, reaction, corpus::FormatPosition(p));
        }
      }
    }
  }
}

}  // namespace
}  // namespace bramblox
