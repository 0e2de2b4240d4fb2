#include "core/computer/evaluation.h"

#include <bit>

namespace bramblox {

namespace {

struct Side {
  SquareMask squares = 0;
  SquareMask loaded = 0;  // three chips or more: the next chip explodes it
  int chips = 0;
};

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

int Evaluate(const TField& field, const SearchRules& rules, Player toMove, const EvaluationWeights& weights) {
  Side sides[3];
  for (int s = 0; s < kSquares; ++s) {
    const TCell cell = field.Cells[s];
    if (cell.Owner != 1 && cell.Owner != 2) continue;
    Side& side = sides[cell.Owner];
    side.squares |= Bit(s);
    side.chips += cell.Chips;
    if (cell.Chips >= 3) side.loaded |= Bit(s);
  }
  const Player other = Opponent(toMove);
  const Side& me = sides[toMove];
  const Side& them = sides[other];
  const int attack = ChipsOn(field, Reach(me.loaded, rules.neighbours[toMove]) & them.squares);
  const int threatened = ChipsOn(field, Reach(them.loaded, rules.neighbours[other]) & me.squares);
  return weights.chip * (me.chips - them.chips) +
         weights.square * (SquareCount(me.squares) - SquareCount(them.squares)) +
         weights.loaded * (SquareCount(me.loaded) - SquareCount(them.loaded)) + weights.attack * attack -
         weights.threatened * threatened;
}

}  // namespace bramblox
