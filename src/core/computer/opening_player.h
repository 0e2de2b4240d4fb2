#pragma once
// The computer's opening play: a few fixed rules, tried in order, that look at
// the squares around each of the mover's squares but not at any answer of the
// opponent.

#include <cstdint>
#include <optional>

#include "core/rules/game_state.h"

namespace bramblox {

// True when some neighbour of (column, row) belongs to the mover's opponent and
// holds count1, count2 or count3 chips. Neighbours never wrap around the edge.
bool HasThreat(const TField& field, int column, int row, Player mover, std::uint8_t count1, std::uint8_t count2,
               std::uint8_t count3);

// The chips the mover's opponent holds on the neighbours of (column, row).
int NeighbourChips(const TField& field, int column, int row, Player mover);

// Chooses one move by the opening rules; nothing when no square is open to
// the mover. The move is not played.
std::optional<Square> ChooseOpeningMove(GameState& state, Player mover);

}  // namespace bramblox
