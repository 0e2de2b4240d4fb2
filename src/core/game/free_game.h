#pragma once
// A free game against the computer: one game of a rule set of the
// tournament's seven, the person in the seat chosen and the computer in the
// other at the level chosen, each seat with its own rules of the rule set
// (player 1 kept off a closed border, player 2's double move). No high score,
// no continues, nothing of the tournament's progress.

#include <cstdint>

#include "core/rules/field.h"

namespace bramblox {

struct FreeGameSetup {
  std::uint8_t rules = 1;  // the game number, 1..7
  int level = 0;           // 0 (the stated player) to HighestLevel()
  Player personSeat = 1;   // 1 or 2
  bool operator==(const FreeGameSetup&) const = default;
};

// The setup with each value in its range; one out of it is its default.
FreeGameSetup CheckedSetup(FreeGameSetup setup);

inline Player ComputerSeat(const FreeGameSetup& setup) { return Opponent(setup.personSeat); }

// The moves of one turn of the seat in the rule set: two for player 2 where
// the rule set gives the computer's seat its double move.
int SeatMoves(std::uint8_t rules, Player seat);

}  // namespace bramblox
