#pragma once
// One turn as it was played: the mover's moves (two for the computer's
// double move), each with the record of its chain. The board, the counters
// and the scores already hold the result when a front end is handed it.

#include <vector>

#include "core/rules/move_record.h"

namespace bramblox {

struct TurnRecord {
  Player mover = 0;
  // The demo's move, which a front end shows after the demo's pause.
  bool demo = false;
  std::vector<MoveRecord> moves;  // in the order played; none when no square was open
};

}  // namespace bramblox
