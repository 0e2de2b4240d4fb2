/*
 * Applies one move to a GameState: two counters step together for player 1 alone, and PlaceChip
 * records the chain reaction.
 */
#include "core/game/moves.h"

#include <cstdint>

#include "core/rules/chain_reaction.h"

namespace bramblox {

void CountMove(GameState& state, Player player) {
  if (player != 1) return;
  ++state.TotalMoves;
  ++state.Position.MoveNumber;
}

bool MovesCountedToTheEnd(const GameState& state, Player player) {
  return player == 1 && (state.TotalMoves == UINT16_MAX || state.Position.MoveNumber == UINT16_MAX);
}

MoveRecord PlayMove(GameState& state, Square square, Player player) {
  // Cleared first so that the previous move's captures do not carry over.
  state.Position.Captured = 0;
  MoveRecord record;
  PlaceChip(state, square.Column, square.Row, player, true, &record);
  return record;
}

}  // namespace bramblox
