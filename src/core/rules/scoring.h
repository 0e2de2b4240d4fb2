#pragma once
#include "core/rules/position.h"

namespace bramblox {

// Adds the points of the move the player has just played (recounting the
// tallies first). How a move scores depends on how far the game has run.
void AddMoveScore(Position& position, Player player);

}  // namespace bramblox
