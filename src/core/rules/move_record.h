#pragma once
// What one chip did to the board, as the game played it: the square, then the
// chain it set off wave by wave, each square's new owner and count in the
// order they changed. A front end shows a move from its record alone; the
// board already holds the result.

#include <cstdint>
#include <span>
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
  // Every change, in order: wave after wave, the squares that exploded and
  // those they hit, starting with the chip's square emptied. Wave i is the
  // changes from waveEnds[i - 1] (0 for the first) to waveEnds[i]; kept flat,
  // so that a long chain costs a few allocations, not one a wave.
  std::vector<SquareChange> changes;
  std::vector<std::uint32_t> waveEnds;
  // The clamp rule ended the chain: the squares still due, cut to 3 chips
  // (at once, after the last wave).
  std::vector<SquareChange> clamped;
  // The stop rule ended the chain: the squares still due, left full. They
  // were hit, not drawn anew: a front end shows them as they were before.
  std::vector<SquareChange> leftFull;
  std::uint16_t captured = 0;  // the opponent's chips taken

  std::size_t WaveCount() const { return waveEnds.size(); }
  std::span<const SquareChange> Wave(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : waveEnds[i - 1];
    return std::span<const SquareChange>(changes).subspan(begin, waveEnds[i] - begin);
  }
};

}  // namespace bramblox
