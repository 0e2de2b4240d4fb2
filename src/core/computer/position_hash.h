#pragma once
// Zobrist hashing of a searched position: one fixed random key for every
// (square, owner, chip count) and for the side to move with the moves left in
// its turn, combined by exclusive or. The keys are made at compile time from a
// fixed seed, so a hash is the same on every machine.

#include <cstdint>

#include "core/rules/field.h"

namespace bramblox {

std::uint64_t PositionHash(const TField& field, Player toMove, int movesLeft);

}  // namespace bramblox
