#include "core/game/moves.h"

#include "core/rules/chain_reaction.h"
#include "core/rules/scoring.h"

namespace bramblox {

void CountMove(GameState& state, Player player) {
  if (player != 1) return;
  ++state.TotalMoves;
  ++state.MoveNumber;
}

MoveRecord PlayMove(GameState& state, Square square, Player player) {
  state.Captured = 0;
  MoveRecord record;
  PlaceChip(state, square.Column, square.Row, player, true, &record);
  return record;
}

void ScoreTurn(GameState& state, Player player) { AddMoveScore(state, player); }

}  // namespace bramblox
