#pragma once
// The computer's levels of play. Level 0 is the stated computer player
// (ChooseComputerMove: the opening rules and the look-ahead over one reply);
// each level above it searches deeper on a larger budget of work, one row of
// a table each.

#include <atomic>
#include <cstdint>
#include <optional>

#include "core/computer/search.h"
#include "core/computer/search_rules.h"
#include "core/rules/game_state.h"

namespace bramblox {

// The highest level.
int HighestLevel();

// The limits of a level from 1 to HighestLevel().
const SearchLimits& LevelLimits(int level);

// Who chooses the computer's squares: the level (0 to HighestLevel()) and the
// seats' rules it plays by (level 0 plays every seat alike).
struct ComputerPlayer {
  int level = 0;
  SeatRules seats = SeatRules::Plain;
  bool operator==(const ComputerPlayer&) const = default;
};

// Chooses one square for the mover, with movesLeft moves of the turn to play
// (this one included: 2 for the first of the computer's double move). The
// move is not played; the dice roll as the choice needs. Nothing when no
// square is open to the mover. When work is given, the level's measure of the
// work the choice took is added to it (fragments, at level 0). A stop flag
// set meanwhile ends a level's search early, its square then not worth
// playing; level 0 is quick and does not look at it.
std::optional<Square> ChooseLevelMove(GameState& state, Player mover, ComputerPlayer player, int movesLeft = 1,
                                      std::uint64_t* work = nullptr, const std::atomic<bool>* stop = nullptr);

}  // namespace bramblox
