#pragma once
// The look-ahead player written the plain way, kept to check the fast one
// against: every trial goes through PlaceChip on the live board between a copy
// and a restore of the whole board, and every trial is followed by a count
// over all 54 squares.

#include <cstdint>
#include <optional>

#include "core/game_state.h"
#include "core/look_ahead.h"

namespace bramblox::reference {

void ReplyOutlook(GameState& state, Player replier, std::uint8_t& least, std::uint8_t& threes);
std::optional<Square> ComputerMove(GameState& state, Player mover);
TurnMoves ComputerTurn(GameState& state);

}  // namespace bramblox::reference
