#include "core/computer/evaluation.h"

#include <algorithm>
#include <bit>

namespace bramblox {

namespace {

// The squares the explosions of the given squares would hit first: by the
// table for a few squares, by whole masks for many.
SquareMask Reach(SquareMask from, const SquareMask* neighbours) {
  SquareMask reach = 0;
  for (; from; from &= from - 1) reach |= neighbours[std::countr_zero(from)];
  return reach;
}
SquareMask Reach(SquareMask from, PlaneSpread spread) { return spread.From(from).Any(); }

int ChipsOn(const TField& field, SquareMask squares) {
  int chips = 0;
  for (; squares; squares &= squares - 1) chips += field.Cells[std::countr_zero(squares)].Chips;
  return chips;
}

// The most chips of the victim that one chain of the striker takes: from a
// three-chip square of its own, through every full square (of either side)
// its explosions reach, to the squares those explosions hit.
int BestChain(const TField& field, const BoardSides& sides, const SearchRules& rules, Player striker) {
  const Player victim = Opponent(striker);
  const SquareMask full = sides.loaded[1] | sides.loaded[2];
  const SquareMask* neighbours = rules.neighbours[striker];
  int best = 0;
  for (SquareMask starts = sides.threes[striker] & rules.playable[striker]; starts;) {
    // Grown from the squares last added only, each square's reach taken once.
    SquareMask chain = starts & (~starts + 1);
    SquareMask reach = 0;
    for (SquareMask added = chain; added;) {
      const SquareMask hit = Reach(added, neighbours);
      reach |= hit;
      added = hit & full & ~chain;
      chain |= added;
    }
    starts &= ~chain;
    best = std::max(best, ChipsOn(field, (chain | reach) & sides.squares[victim]));
  }
  return best;
}

// The square's cell counted in the sides.
void Count(BoardSides& sides, int square, TCell cell) {
  if (cell.Owner != 1 && cell.Owner != 2) return;
  sides.squares[cell.Owner] |= Bit(square);
  sides.chips[cell.Owner] += cell.Chips;
  if (cell.Chips >= 3) sides.loaded[cell.Owner] |= Bit(square);
  if (cell.Chips == 3) sides.threes[cell.Owner] |= Bit(square);
}

}  // namespace

BoardSides BoardSides::Of(const TField& field) {
  BoardSides sides;
  for (int s = 0; s < kSquares; ++s) Count(sides, s, field.Cells[s]);
  return sides;
}

void BoardSides::Update(const TField& before, const TField& after, SquareMask changed) {
  for (Player p = 1; p <= 2; ++p) {
    squares[p] &= ~changed;
    loaded[p] &= ~changed;
    threes[p] &= ~changed;
  }
  for (; changed; changed &= changed - 1) {
    const int s = std::countr_zero(changed);
    const TCell was = before.Cells[s];
    if (was.Owner == 1 || was.Owner == 2) chips[was.Owner] -= was.Chips;
    Count(*this, s, after.Cells[s]);
  }
}

int Evaluate(const TField& field, const BoardSides& sides, const SearchRules& rules, Player toMove,
             const EvaluationWeights& weights) {
  const Player other = Opponent(toMove);
  const int attack =
      ChipsOn(field, Reach(sides.loaded[toMove], PlaneSpread(rules.variants[toMove])) & sides.squares[other]);
  const int threatened =
      ChipsOn(field, Reach(sides.loaded[other], PlaneSpread(rules.variants[other])) & sides.squares[toMove]);
  int chains = 0;
  if (weights.strike != 0 || weights.struck != 0) {
    chains = weights.strike * BestChain(field, sides, rules, toMove) -
             weights.struck * BestChain(field, sides, rules, other);
  }
  return chains + weights.chip * (sides.chips[toMove] - sides.chips[other]) +
         weights.square * (SquareCount(sides.squares[toMove]) - SquareCount(sides.squares[other])) +
         weights.loaded * (SquareCount(sides.loaded[toMove]) - SquareCount(sides.loaded[other])) +
         weights.attack * attack - weights.threatened * threatened;
}

}  // namespace bramblox
