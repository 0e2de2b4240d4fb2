#pragma once
// The search's judgement of a position it does not look past, from the side
// to move: chips and squares held, three-chip squares (each one chip from
// exploding), and what each side's next explosions would take. The side to
// move strikes first, so a threat of its own counts for less than a threat
// of the other side that it has to meet.

#include "core/computer/search_rules.h"
#include "core/rules/field.h"

namespace bramblox {

// The weights, in tenths of a chip; the skill levels each use their own.
struct EvaluationWeights {
  int chip;        // a chip held
  int square;      // a square held
  int loaded;      // a three-chip square of one's own
  int attack;      // an opponent's chip that one's next explosions would hit, side to move
  int threatened;  // one's own chip that the other side's next explosions would hit
  // The best single chain each side could set off next, followed through the
  // full squares it reaches: a chip of the other side's that one's own best
  // would take (side to move), and a chip of one's own that the other
  // side's best would take. Nought leaves the chains unread.
  int strike = 0;
  int struck = 0;
};

// Who holds what, read from the board in one pass: the evaluation's input,
// and the search's, which reads the open squares and the explosions from it
// and brings it up to date move by move.
struct BoardSides {
  SquareMask squares[3]{};  // [player]
  SquareMask loaded[3]{};   // [player]: three chips or more, so the next chip explodes (or a full square)
  SquareMask threes[3]{};   // [player]: exactly three, where a chip sets a chain off
  int chips[3]{};

  static BoardSides Of(const TField& field);
  // From the sides of the board before a move to those of the board after,
  // given the squares the move may have changed (every square where the
  // boards differ among them).
  void Update(const TField& before, const TField& after, SquareMask changed);
  bool operator==(const BoardSides&) const = default;
};

int Evaluate(const TField& field, const BoardSides& sides, const SearchRules& rules, Player toMove,
             const EvaluationWeights& weights);

}  // namespace bramblox
