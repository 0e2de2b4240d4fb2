#include "core/computer/screen_chain.h"

#include "core/rules/reaction_facts.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

namespace {

struct Tallies {
  int chips[3]{};
};

Tallies CountChips(const TField& field) {
  Tallies tallies;
  for (const TCell& cell : field.Cells) {
    if (cell.Owner != 0) tallies.chips[cell.Owner] += cell.Chips;
  }
  return tallies;
}

}  // namespace

ScreenChain::ScreenChain(std::uint8_t game) {
  for (Player p = 1; p <= 2; ++p) variants_[p] = VariantFor(game, p);
  current_.reserve(4 * kSquares);
  next_.reserve(4 * kSquares);
}

ChainResult ScreenChain::Place(TField& field, int square, Player player) {
  ChainResult result{false, 0};
  const RuleVariant variant = variants_[player];
  const Player other = Opponent(player);
  TCell& cell = field.Cells[square];
  cell.Chips = static_cast<std::uint8_t>(cell.Chips + 1);
  cell.Owner = player;
  if (cell.Chips != 4) return result;  // below 4 nothing explodes; above 4 a stopped chain left it full

  Tallies tallies = CountChips(field);
  const Steps& steps = NeighbourSteps(variant.diagonal);
  current_.clear();
  current_.push_back(SquareAtIndex(square));
  for (int wave = 1; !current_.empty(); ++wave) {
    if (variant.longChain == LongChainRule::Clamp && wave >= kLongChainWave) {
      for (const Square s : current_) {
        TCell& due = field.at(s.Column, s.Row);
        if (due.Chips > 3) due.Chips = 3;
      }
      return result;
    }
    if (variant.longChain == LongChainRule::Stop && wave >= kLongChainWave &&
        (tallies.chips[1] == 0 || tallies.chips[2] == 0)) {
      return result;
    }
    next_.clear();
    for (const Square s : current_) {
      TCell& exploding = field.at(s.Column, s.Row);
      if (exploding.Chips <= 3) continue;
      exploding.Chips = static_cast<std::uint8_t>(exploding.Chips - 4);
      tallies.chips[player] -= 4;
      exploding.Owner = exploding.Chips == 0 ? 0 : player;
      for (const Step step : steps) {
        ++result.fragments;
        int column = s.Column + step.columns;
        int row = s.Row + step.rows;
        if (!Land(column, row, variant.wraps)) continue;
        TCell& target = field.at(column, row);
        if (target.Owner == other) {
          tallies.chips[other] -= target.Chips;
          tallies.chips[player] += target.Chips;
        }
        target.Chips = static_cast<std::uint8_t>(target.Chips + 1);
        target.Owner = player;
        ++tallies.chips[player];
        if (target.Chips >= 4) next_.push_back({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
      }
      if (tallies.chips[other] == 0) {
        result.wiped = true;
        return result;
      }
    }
    current_.swap(next_);
  }
  return result;
}

}  // namespace bramblox
