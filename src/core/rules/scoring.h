#pragma once
#include "core/rules/game_state.h"

namespace bramblox {

// Adds the points of the move the player has just played (recounting the
// tallies first). How a move scores depends on how far the game has run.
void AddMoveScore(GameState& state, Player player);

}  // namespace bramblox
