#pragma once
// The 9 x 6 board. Squares are addressed as (column, row), both 1-based; the
// cells are stored column by column in one contiguous block so the computer
// player can save and restore the whole board with a single copy.

#include <cstdint>

namespace bramblox {

using Player = std::uint8_t;  // 1 red (moves first), 2 blue; 0 = nobody

constexpr Player Opponent(Player p) { return static_cast<Player>(p ^ 3); }

inline constexpr int kColumns = 9;
inline constexpr int kRows = 6;
inline constexpr int kSquares = kColumns * kRows;

struct TCell {
  std::uint8_t Owner;  // 0 = empty
  std::uint8_t Chips;  // 0..3 at rest
  bool operator==(const TCell&) const = default;
};

// A square as (column, row), the form the chain reaction's work lists use.
struct Square {
  std::uint8_t Column;
  std::uint8_t Row;
  bool operator==(const Square&) const = default;
};

// Index of (column, row) in the column-major cell block, and back.
constexpr int SquareIndex(int column, int row) { return (column - 1) * kRows + (row - 1); }
constexpr Square SquareAtIndex(int index) {
  return {static_cast<std::uint8_t>(index / kRows + 1), static_cast<std::uint8_t>(index % kRows + 1)};
}

struct TField {
  TCell Cells[kSquares];

  TCell& at(int column, int row) { return Cells[SquareIndex(column, row)]; }
  const TCell& at(int column, int row) const { return Cells[SquareIndex(column, row)]; }
  void Clear() { *this = TField{}; }
  bool operator==(const TField&) const = default;
};

static_assert(sizeof(TCell) == 2);
static_assert(sizeof(TField) == 108, "the board must be one 108-byte block");

constexpr bool OnField(int column, int row) { return column >= 1 && column <= kColumns && row >= 1 && row <= kRows; }

constexpr bool OnBorder(int column, int row) { return column == 1 || column == kColumns || row == 1 || row == kRows; }

}  // namespace bramblox
