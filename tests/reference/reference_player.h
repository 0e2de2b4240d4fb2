#pragma once
// The look-ahead player written the plain way, kept to check the fast one
// against: every trial plays its chain reaction on the live board, with work
// lists of its own, between a copy and a restore of the whole board, and is
// followed by a count over all 54 squares. The move itself is played with
// PlaceChip, as the game plays it.

#include <cstdint>
#include <optional>

#include "core/computer/look_ahead.h"
#include "core/game/moves.h"
#include "core/rules/game_state.h"

namespace bramblox {

// The squares of one turn, in the order played (two for the computer's
// double move).
struct TurnMoves {
  Square moves[2]{};
  int count = 0;
};

}  // namespace bramblox

namespace bramblox::reference {

void ReplyOutlook(GameState& state, Player replier, std::uint8_t& least, std::uint8_t& threes);
std::optional<Square> ComputerMove(GameState& state, Player mover);
TurnMoves ComputerTurn(GameState& state);

}  // namespace bramblox::reference
