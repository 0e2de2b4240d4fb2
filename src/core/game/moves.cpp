#include "core/game/moves.h"

#include "core/rules/chain_reaction.h"
#include "core/rules/display.h"
#include "core/rules/scoring.h"

namespace bramblox {

void CountMove(GameState& state, Player player) {
  if (player != 1) return;
  ++state.TotalMoves;
  ++state.MoveNumber;
}

bool PlayMove(GameState& state, Square square, Player player) {
  Display* display = state.display;
  if (display) display->ShowCurrentPlayer(player);
  const Player owner = state.Field.at(square.Column, square.Row).Owner;
  if (owner != 0 && owner != player) return false;
  state.Captured = 0;
  if (display) display->AnimateMove(square.Column, square.Row, player);
  PlaceChip(state, square.Column, square.Row, player, true);
  return true;
}

void MakeMove(GameState& state, int column, int row, Player player) {
  CountMove(state, player);
  PlayMove(state, {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)}, player);
}

void ScoreTurn(GameState& state, Player player) {
  AddMoveScore(state, player);
  if (state.display) state.display->ShowCounters();
}

}  // namespace bramblox
