/*
 * Plays one chip and the chain it sets off directly on the caller's board, a wave of full squares
 * at a time. The constructor works out per player where the fragments of every square land, and
 * Place follows that table. Place explodes the squares in one list while gathering the next wave
 * in another, and keeps both sides' chip tallies running to notice a wipe-out. The lists are
 * members reused from call to call, so one object can't run two chains at once.
 */
#include "core/computer/screen_chain.h"

#include "core/rules/reaction_facts.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

ScreenChain::ScreenChain(std::uint8_t game) : landings_{} {
  for (Player p = 1; p <= 2; ++p) {
    variants_[p] = VariantFor(game, p);
    const Steps& steps = NeighbourSteps(variants_[p].diagonal);
    for (int i = 0; i < kSquares; ++i) {
      const Square s = SquareAtIndex(i);
      for (std::size_t k = 0; k < steps.size(); ++k) {
        int column = s.Column + steps[k].columns;
        int row = s.Row + steps[k].rows;
        landings_[p][i][k] =
            Land(column, row, variants_[p].wraps) ? static_cast<std::uint8_t>(SquareIndex(column, row)) : kOffBoard;
      }
    }
  }
  current_.reserve(4 * kSquares);
  next_.reserve(4 * kSquares);
}

ChainResult ScreenChain::Place(TField& field, int square, Player player, const int (&chips)[3]) {
  ChainResult result{false, 0, Bit(square)};
  const RuleVariant variant = variants_[player];
  const Player other = Opponent(player);
  TCell& cell = field.Cells[square];
  cell.Chips = static_cast<std::uint8_t>(cell.Chips + 1);
  cell.Owner = player;
  if (cell.Chips != 4) return result;  // below 4 nothing explodes; above 4 a stopped chain left it full

  int tallies[3] = {0, chips[1], chips[2]};
  // A chain that ended early leaves its squares listed here.
  current_.clear();
  current_.push_back(static_cast<std::uint8_t>(square));
  for (int wave = 1; !current_.empty(); ++wave) {
    if (variant.longChain == LongChainRule::Clamp && wave >= kLongChainWave) {
      for (const std::uint8_t s : current_) {
        TCell& due = field.Cells[s];
        if (due.Chips > 3) due.Chips = 3;
      }
      return result;
    }
    // Unlike the clamp, this leaves the due squares with 4 or more chips.
    if (variant.longChain == LongChainRule::Stop && wave >= kLongChainWave && (tallies[1] == 0 || tallies[2] == 0)) {
      return result;
    }
    next_.clear();
    for (const std::uint8_t s : current_) {
      TCell& exploding = field.Cells[s];
      // A square is listed once per hit that finds or makes it full: one going from 3 to 5 is
      // listed twice, explodes down to 1, and is skipped the second time.
      if (exploding.Chips <= 3) continue;
      exploding.Chips = static_cast<std::uint8_t>(exploding.Chips - 4);
      // Fragments that land are added back below, so with two off the board the tally drops by 2,
      // captures aside.
      tallies[player] -= 4;
      exploding.Owner = exploding.Chips == 0 ? 0 : player;
      result.fragments += 4;
      for (const std::uint8_t landing : landings_[player][s]) {
        if (landing == kOffBoard) continue;
        result.changed |= Bit(landing);
        TCell& target = field.Cells[landing];
        if (target.Owner == other) {
          tallies[other] -= target.Chips;
          tallies[player] += target.Chips;
        }
        target.Chips = static_cast<std::uint8_t>(target.Chips + 1);
        target.Owner = player;
        ++tallies[player];
        if (target.Chips >= 4) next_.push_back(landing);
      }
      if (tallies[other] == 0) {
        result.wiped = true;
        return result;
      }
    }
    current_.swap(next_);
  }
  return result;
}

}  // namespace bramblox
