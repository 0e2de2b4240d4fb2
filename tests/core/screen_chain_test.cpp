// The chain of the searched moves against PlaceChip on screen (with no
// display attached), on every square of every corpus position for both
// players and on dense random boards of every game, where chains run into
// the long-chain rules at wave 100; and what the search keeps up to date from
// the squares a chain changes.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/computer/evaluation.h"
#include "core/computer/position_hash.h"
#include "core/computer/screen_chain.h"
#include "core/rules/chain_reaction.h"
#include "reference/computer_corpus.h"

namespace bramblox {
namespace {

// The searched chain must end as the game's: the same board, except that once
// the other side has no chips left it may stop early, and then only that must
// agree. Otherwise the squares it reports changed must take in every square
// that did, so that the sides and the hash the search brings up to date from
// them come out as read afresh.
void ExpectSameEnd(const GameState& before, int square, Player player, ScreenChain& chain, const std::string& where) {
  GameState state;
  state.Progress = before.Progress;
  state.Position.Field = before.Position.Field;
  TField field = before.Position.Field;
  const BoardSides sides = BoardSides::Of(field);
  const ChainResult result = chain.Place(field, square, player, sides.chips);
  const Square s = SquareAtIndex(square);
  PlaceChip(state, s.Column, s.Row, player, true);
  CountTallies(state.Position);
  const Player other = Opponent(player);
  ASSERT_EQ(result.wiped, state.Position.ChipTotal[other] == 0 && before.Position.ChipTotal[other] != 0) << where;
  if (result.wiped) return;
  ASSERT_EQ(field, state.Position.Field) << where;
  SquareMask differ = 0;
  for (int i = 0; i < kSquares; ++i) {
    if (field.Cells[i] != before.Position.Field.Cells[i]) differ |= Bit(i);
  }
  ASSERT_EQ(differ & ~result.changed, 0u) << where;
  BoardSides updated = sides;
  updated.Update(before.Position.Field, field, result.changed);
  EXPECT_EQ(updated, BoardSides::Of(field)) << where;
  EXPECT_EQ(BoardHash(BoardHash(before.Position.Field), before.Position.Field, field, result.changed), BoardHash(field))
      << where;
}

void ExpectEverySquare(GameState& state, ScreenChain& chain, const std::string& where) {
  CountTallies(state.Position);
  for (Player player = 1; player <= 2; ++player) {
    for (int i = 0; i < kSquares; ++i) {
      if (state.Position.Field.Cells[i].Owner == Opponent(player)) continue;
      ExpectSameEnd(state, i, player, chain,
                    where + " player " + std::to_string(player) + " square " + std::to_string(i));
    }
  }
}

TEST(ScreenChain, EndsAsPlaceChipOnScreenOnEveryCorpusSquare) {
  for (const corpus::Position& p :
       corpus::LoadPositions(std::string(BRAMBLOX_TEST_DATA_DIR) + "/computer_corpus.txt")) {
    GameState state;
    state.Progress.SetGame(p.game);
    state.Position.Field = p.field;
    ScreenChain chain(p.game);
    ExpectEverySquare(state, chain, "game " + std::to_string(p.game));
  }
}

// Boards of three-chip squares with a few lighter ones: on a wrapping board
// most chains never settle, so the stop rule or the clamp ends them.
TEST(ScreenChain, EndsAsPlaceChipOnScreenOnDenseBoards) {
  std::mt19937 random(7);
  for (std::uint8_t game = 1; game <= 7; ++game) {
    ScreenChain chain(game);
    for (int board = 0; board < 12; ++board) {
      GameState state;
      state.Progress.SetGame(game);
      for (TCell& cell : state.Position.Field.Cells) {
        const auto owner = static_cast<Player>(1 + random() % 2);
        cell = {owner, static_cast<std::uint8_t>(random() % 4 == 0 ? 1 + random() % 2 : 3)};
      }
      ExpectEverySquare(state, chain, "game " + std::to_string(game) + " board " + std::to_string(board));
    }
  }
}

}  // namespace
}  // namespace bramblox
