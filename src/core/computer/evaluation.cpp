#include "core/computer/evaluation.h"

#include <bit>

namespace bramblox {

namespace {

// The squares the explosions of the given squares would hit first.
SquareMask Reach(SquareMask from, const SquareMask* neighbours) {
  SquareMask reach = 0;
  for (; from; from &= from - 1) reach |= neighbours[std::countr_zero(from)];
  return reach;
}

int ChipsOn(const TField& field, SquareMask squares) {
  int chips = 0;
  for (; squares; squares &= squares - 1) chips += field.Cells[std::countr_zero(squares)].Chips;
  return chips;
}

}  // namespace

BoardSides BoardSides::Of(const TField& field) {
  BoardSides sides;
  for (int s = 0; s < kSquares; ++s) {
    const TCell cell = field.Cells[s];
    if (cell.Owner != 1 && cell.Owner != 2) continue;
    sides.squares[cell.Owner] |= Bit(s);
    sides.chips[cell.Owner] += cell.Chips;
    if (cell.Chips >= 3) sides.loaded[cell.Owner] |= Bit(s);
    if (cell.Chips == 3) sides.threes[cell.Owner] |= Bit(s);
  }
  return sides;
}

int Evaluate(const TField& field, const BoardSides& sides, const SearchRules& rules, Player toMove,
             const EvaluationWeights& weights) {
  const Player other = Opponent(toMove);
  const int attack = ChipsOn(field, Reach(sides.loaded[toMove], rules.neighbours[toMove]) & sides.squares[other]);
  const int threatened = ChipsOn(field, Reach(sides.loaded[other], rules.neighbours[other]) & sides.squares[toMove]);
  return weights.chip * (sides.chips[toMove] - sides.chips[other]) +
         weights.square * (SquareCount(sides.squares[toMove]) - SquareCount(sides.squares[other])) +
         weights.loaded * (SquareCount(sides.loaded[toMove]) - SquareCount(sides.loaded[other])) +
         weights.attack * attack - weights.threatened * threatened;
}

}  // namespace bramblox
