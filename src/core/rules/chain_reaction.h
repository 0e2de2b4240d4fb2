#pragma once
// Adding a chip to a square and the chain reaction it sets off, under the rule
// variant of the current game and the moving player.

#include "core/rules/game_state.h"

namespace bramblox {

// Adds one chip of player to (column, row) and runs the reaction. With display
// the squares are redrawn as they change and the waves are paced (when the
// state has a display attached); without it the reaction only computes, as
// the computer's trial moves need. The caller checks that the move is legal.
void PlaceChip(GameState& state, int column, int row, Player player, bool display);

}  // namespace bramblox
