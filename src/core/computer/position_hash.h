#pragma once
// Zobrist hashing of a searched position: one fixed random key for every
// (square, owner, chip count) and for the side to move with the moves left in
// its turn, combined by exclusive or. The keys are made at compile time from a
// fixed seed, so a hash is the same on every machine. The board's part and the
// side's part come apart, so that the search can bring the board's up to date
// from the few squares a move changes.

#include <cstdint>

#include "core/computer/chip_planes.h"
#include "core/rules/field.h"

namespace bramblox {

std::uint64_t BoardHash(const TField& field);
// BoardHash(after), from the hash of the board before a move and the squares
// the move may have changed (every square where the boards differ among them).
std::uint64_t BoardHash(std::uint64_t hash, const TField& before, const TField& after, SquareMask changed);
// The side's part, to be combined with the board's by exclusive or.
std::uint64_t SideHash(Player toMove, int movesLeft);

}  // namespace bramblox
