#pragma once
// Adding a chip to a square and the chain reaction it sets off, under the rule
// variant of the current game and the moving player.

#include "core/rules/game_state.h"
#include "core/rules/move_record.h"

namespace bramblox {

// Adds one chip of player to (column, row) and runs the reaction. asPlayed
// chooses the game's own rule, under which a square hit while below 4 is only
// changed; without it every hit is due in the next wave, as the computer's
// trial moves count it. The two differ only in how many waves a chain takes,
// which the long-chain rules count. With a record, every change of a square
// and the wave it belongs to is written there. The caller checks that the
// move is legal.
void PlaceChip(GameState& state, int column, int row, Player player, bool asPlayed, MoveRecord* record = nullptr);

}  // namespace bramblox
