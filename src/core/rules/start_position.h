#pragma once
#include <cstdint>

#include "core/rules/game_state.h"

namespace bramblox {

// Clears the board and puts the starting chips of the given tournament game
// (one chip per listed square; nothing for numbers outside 1..7).
void PutStartingChips(TField& field, std::uint8_t game);

}  // namespace bramblox
