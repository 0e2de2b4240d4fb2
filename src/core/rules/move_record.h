#pragma once
// What one chip did to the board, as the game played it: the square, then the
// chain it set off wave by wave, each square's new owner and count in the
// order they changed. A front end shows a move from its record alone; the
// board already holds the result.

#include <cstdint>
#include <vector>

#include "core/rules/field.h"

namespace bramblox {

struct SquareChange {
  Square square;
  TCell now;  // the owner and chip count after the change
  bool operator==(const SquareChange&) const = default;
};

struct MoveRecord {
  Square square{};
  Player player = 0;
  // The chip set off no chain: its square's change is the one "wave" (none
  // at all on a square that a stopped chain left full, where the chip only
  // adds to the count).
  bool quiet = false;
  // Each wave of the chain: the squares that exploded and those they hit,
  // in the order they changed, starting with the chip's square emptied.
  std::vector<std::vector<SquareChange>> waves;
  // The clamp rule ended the chain: the squares still due, cut to 3 chips
  // (at once, after the last wave).
  std::vector<SquareChange> clamped;
  // The stop rule ended the chain: the squares still due, left full. They
  // were hit, not drawn anew: a front end shows them as they were before.
  std::vector<SquareChange> leftFull;
  std::uint16_t captured = 0;  // the opponent's chips taken
};

}  // namespace bramblox
