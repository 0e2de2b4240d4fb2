#pragma once
// The chip counts of a whole board as bit masks, three bits per square
// (count = ones + 2 * twos + 4 * fours), so that every full square of a
// chain can explode at once: a round of explosions costs a few dozen machine
// words, whatever the number of squares in it.

#include <bit>
#include <cstdint>

#include "core/rules/field.h"
#include "core/rules/reaction_facts.h"
#include "core/rules/rule_variant.h"

namespace bramblox {

// Bit i stands for the square with index i (column-major, as in TField).
using SquareMask = std::uint64_t;
constexpr SquareMask Bit(int square) { return SquareMask{1} << square; }

inline constexpr SquareMask kEverySquare = (SquareMask{1} << kSquares) - 1;

// The number of squares in a mask. The x86-64 baseline has no instruction for
// it, so std::popcount becomes a library call there; this stays inline.
constexpr int SquareCount(SquareMask m) {
  m -= (m >> 1) & 0x5555555555555555;
  m = (m & 0x3333333333333333) + ((m >> 2) & 0x3333333333333333);
  m = (m + (m >> 4)) & 0x0f0f0f0f0f0f0f0f;
  return static_cast<int>((m * 0x0101010101010101) >> 56);
}
static_assert(SquareCount(kEverySquare) == kSquares && SquareCount(0) == 0 && SquareCount(0x8000000000000101) == 3);

struct ChipPlanes {
  SquareMask ones = 0;
  SquareMask twos = 0;
  SquareMask fours = 0;  // the full squares; no square may pass 7

  SquareMask Threes() const { return ones & twos & ~fours; }
  SquareMask Occupied() const { return ones | twos | fours; }
  // The chips on the squares of the mask, together.
  int ChipsOn(SquareMask squares) const {
    return SquareCount(ones & squares) + 2 * SquareCount(twos & squares) + 4 * SquareCount(fours & squares);
  }
  int Chips(int square) const {
    return static_cast<int>(((ones >> square) & 1) | (((twos >> square) & 1) << 1) | (((fours >> square) & 1) << 2));
  }
  // One chip onto every square of the mask.
  void Add(SquareMask squares) {
    const SquareMask carry = ones & squares;
    ones ^= squares;
    fours |= twos & carry;
    twos ^= carry;
  }
};

// Where the fragments of the squares in a mask land, one mask per fragment
// direction: the columns and rows wrap independently on a wrapping board.
class PlaneSpread {
 public:
  constexpr explicit PlaneSpread(RuleVariant variant) : wraps_(variant.wraps), diagonal_(variant.diagonal) {}

  struct Hits {
    SquareMask each[4];
    constexpr SquareMask Any() const { return each[0] | each[1] | each[2] | each[3]; }
  };

  // The fragments that land when the squares given, so many of them,
  // explode: on a wrapping board none is lost.
  int Fragments(const Hits& hits, int exploded) const {
    if (wraps_) return 4 * exploded;
    return SquareCount(hits.each[0]) + SquareCount(hits.each[1]) + SquareCount(hits.each[2]) +
           SquareCount(hits.each[3]);
  }

  // Mask k is where the fragments sent by the k-th neighbour step land.
  constexpr Hits From(SquareMask squares) const;

 private:
  template <const Steps& steps>
  constexpr Hits Spread(SquareMask m) const {
    return {{Moved<steps[0]>(m), Moved<steps[1]>(m), Moved<steps[2]>(m), Moved<steps[3]>(m)}};
  }
  // The column moves first, then the row; each wraps on its own.
  template <Step step>
  constexpr SquareMask Moved(SquareMask m) const {
    static_assert(step.columns >= -1 && step.columns <= 1 && step.rows >= -1 && step.rows <= 1);
    if constexpr (step.columns < 0) m = Left(m);
    if constexpr (step.columns > 0) m = Right(m);
    if constexpr (step.rows < 0) m = Up(m);
    if constexpr (step.rows > 0) m = Down(m);
    return m;
  }

  static constexpr SquareMask kFirstColumn = (SquareMask{1} << kRows) - 1;
  static constexpr SquareMask kLastColumn = kFirstColumn << (kSquares - kRows);
  static constexpr SquareMask kTopRow = kEverySquare / kFirstColumn;  // row 1 of every column
  static constexpr SquareMask kBottomRow = kTopRow << (kRows - 1);
  static_assert(kTopRow == 0x1041041041041, "row 1 of each column is every sixth bit");

  constexpr SquareMask Left(SquareMask m) const {
    return (m >> kRows) | (wraps_ ? (m & kFirstColumn) << (kSquares - kRows) : 0);
  }
  constexpr SquareMask Right(SquareMask m) const {
    return ((m & ~kLastColumn) << kRows) | (wraps_ ? (m & kLastColumn) >> (kSquares - kRows) : 0);
  }
  constexpr SquareMask Up(SquareMask m) const {
    return ((m & ~kTopRow) >> 1) | (wraps_ ? (m & kTopRow) << (kRows - 1) : 0);
  }
  constexpr SquareMask Down(SquareMask m) const {
    return ((m & ~kBottomRow) << 1) | (wraps_ ? (m & kBottomRow) >> (kRows - 1) : 0);
  }

  bool wraps_;
  bool diagonal_;
};

// Defined after the class, so that the compile-time check below finds every
// template it uses already defined.
constexpr PlaneSpread::Hits PlaneSpread::From(SquareMask squares) const {
  return diagonal_ ? Spread<kDiagonalSteps>(squares) : Spread<kOrthogonalSteps>(squares);
}

// The shifts above are the wrap rule in another form: every fragment of every
// square lands where Land puts it, on all four kinds of board.
constexpr bool SpreadsAsTheGameDoes(bool wraps, bool diagonal) {
  const PlaneSpread spread({wraps, diagonal, LongChainRule::None});
  for (int i = 0; i < kSquares; ++i) {
    const Square from = SquareAtIndex(i);
    const PlaneSpread::Hits hits = spread.From(Bit(i));
    for (int k = 0; k < 4; ++k) {
      const Step step = NeighbourSteps(diagonal)[k];
      int column = from.Column + step.columns;
      int row = from.Row + step.rows;
      const SquareMask lands = Land(column, row, wraps) ? Bit(SquareIndex(column, row)) : 0;
      if (hits.each[k] != lands) return false;
    }
  }
  return true;
}
static_assert(SpreadsAsTheGameDoes(false, false) && SpreadsAsTheGameDoes(false, true) &&
              SpreadsAsTheGameDoes(true, false) && SpreadsAsTheGameDoes(true, true));

}  // namespace bramblox
