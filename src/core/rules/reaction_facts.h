#pragma once
// What every form of the chain reaction shares, the plain one of the game and
// the computer's fast ones alike: the wave at which the long-chain rules act,
// where an exploding square sends its four chips and in which order, and
// where a chip that leaves a wrapping board comes back.

#include <array>

#include "core/rules/field.h"

namespace bramblox {

// The clamp rule ends a chain at this wave; the stop rule may end it from
// this wave on.
inline constexpr int kLongChainWave = 100;

// From an exploding square to a neighbour, in columns and rows.
struct Step {
  int columns;
  int rows;
};
using Steps = std::array<Step, 4>;

// The order in which an exploding square sends out its chips; the next
// wave's list, and so the order of all later explosions, follows it.
inline constexpr Steps kOrthogonalSteps{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
inline constexpr Steps kDiagonalSteps{{{-1, 1}, {-1, -1}, {1, -1}, {1, 1}}};

constexpr const Steps& NeighbourSteps(bool diagonal) { return diagonal ? kDiagonalSteps : kOrthogonalSteps; }

// On a wrapping board a chip sent one step past the edge comes back at the
// far end, its column and row each wrapping on their own: Wrap(0, kColumns)
// is kColumns, Wrap(kRows + 1, kRows) is 1.
constexpr int Wrap(int coordinate, int size) { return coordinate < 1 ? size : (coordinate > size ? 1 : coordinate); }

// A chip sent to (column, row), at most one step off the board: moved to the
// square it lands on, or false when it falls off a board that does not wrap.
constexpr bool Land(int& column, int& row, bool wraps) {
  if (!OnField(column, row)) {
    if (!wraps) return false;
    column = Wrap(column, kColumns);
    row = Wrap(row, kRows);
  }
  return true;
}

}  // namespace bramblox
