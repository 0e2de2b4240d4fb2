#include "trial_reaction.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace bramblox {

namespace {

constexpr int kLongChainWave = 100;
constexpr std::int8_t kLost = -1;

using Targets = std::array<std::array<std::int8_t, 4>, kSquares>;

// Where the four fragments of each square go, in delivery order, for one
// border rule and pattern; kLost for a fragment that falls off the board.
constexpr Targets MakeTargets(bool wraps, bool diagonal) {
  constexpr int kOrthogonal[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  constexpr int kDiagonal[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
  Targets targets{};
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      for (int k = 0; k < 4; ++k) {
        int tc = c + (diagonal ? kDiagonal[k][0] : kOrthogonal[k][0]);
        int tr = r + (diagonal ? kDiagonal[k][1] : kOrthogonal[k][1]);
        if (!OnField(tc, tr)) {
          if (!wraps) {
            targets[SquareIndex(c, r)][k] = kLost;
            continue;
          }
          tc = tc < 1 ? kColumns : (tc > kColumns ? 1 : tc);
          tr = tr < 1 ? kRows : (tr > kRows ? 1 : tr);
        }
        targets[SquareIndex(c, r)][k] = static_cast<std::int8_t>(SquareIndex(tc, tr));
      }
    }
  }
  return targets;
}

constexpr Targets kTargets[2][2] = {{MakeTargets(false, false), MakeTargets(false, true)},
                                    {MakeTargets(true, false), MakeTargets(true, true)}};

// Moves a square's chips out of the tallies before it changes and back after.
inline void Untally(TrialBoard& board, TCell cell) {
  board.Chips[cell.Owner] = static_cast<std::uint8_t>(board.Chips[cell.Owner] - cell.Chips);
  board.Threes[cell.Owner] = static_cast<std::uint8_t>(board.Threes[cell.Owner] - (cell.Chips == 3));
}
inline void Tally(TrialBoard& board, TCell cell) {
  board.Chips[cell.Owner] = static_cast<std::uint8_t>(board.Chips[cell.Owner] + cell.Chips);
  board.Threes[cell.Owner] = static_cast<std::uint8_t>(board.Threes[cell.Owner] + (cell.Chips == 3));
}

// The stop rule's question, asked of the board as it stands mid-chain.
bool SomeSideEmpty(const TrialBoard& board) {
  int chips[3]{};
  for (const TCell cell : board.Cells) chips[cell.Owner] += cell.Chips;
  return static_cast<std::uint8_t>(chips[1]) == 0 || static_cast<std::uint8_t>(chips[2]) == 0;
}

// Adds one chip of player to the square, the owner changing with it.
inline TCell AddChip(TrialBoard& board, int square, Player player) {
  TCell& cell = board.Cells[square];
  Untally(board, cell);
  cell = {player, static_cast<std::uint8_t>(cell.Chips + 1)};
  Tally(board, cell);
  return cell;
}

}  // namespace

TrialBoard TrialBoard::From(const TField& field) {
  TrialBoard board{};
  for (int i = 0; i < kSquares; ++i) {
    board.Cells[i] = field.Cells[i];
    Tally(board, field.Cells[i]);
  }
  return board;
}

TrialReaction::TrialReaction(std::uint8_t game)
    : variants_{VariantFor(game, 1), VariantFor(game, 1), VariantFor(game, 2)},
      current_(4 * kSquares),
      next_(4 * kSquares) {}

TrialOutcome TrialReaction::Place(TrialBoard& board, int square, Player player) {
  const TCell cell = AddChip(board, square, player);
  if (cell.Chips != 4) return {Bit(square), true, 0};  // nothing explodes
  return Chain(board, square, player);
}

TrialOutcome TrialReaction::Chain(TrialBoard& board, int square, Player player) {
  const RuleVariant variant = variants_[player];
  const Targets& targets = kTargets[variant.wraps][variant.diagonal];
  // The squares move freely during the chain; the tallies are settled once at
  // the end, from the squares it touched.
  TCell before[kSquares];
  std::memcpy(before, board.Cells, sizeof before);
  SquareMask touched = Bit(square);
  std::uint64_t fragments = 0;
  int explosions = 0;

  current_[0] = static_cast<std::uint8_t>(square);
  std::size_t count = 1;
  int wave = 1;
  for (; count != 0; ++wave) {
    if (variant.longChain == LongChainRule::Clamp && wave >= kLongChainWave) {
      for (std::size_t i = 0; i < count; ++i) {
        TCell& cell = board.Cells[current_[i]];
        if (cell.Chips > 3) cell.Chips = 3;
      }
      break;
    }
    if (variant.longChain == LongChainRule::Stop && wave >= kLongChainWave && SomeSideEmpty(board)) break;
    // Off screen every hit goes on the next wave's list: four per explosion.
    if (next_.size() < 4 * count) next_.resize(8 * count);
    std::uint8_t* out = next_.data();
    for (std::size_t i = 0; i < count; ++i) {
      const int s = current_[i];
      TCell& cell = board.Cells[s];
      if (cell.Chips <= 3) continue;
      ++explosions;
      cell.Chips = static_cast<std::uint8_t>(cell.Chips - 4);
      cell.Owner = cell.Chips == 0 ? 0 : player;
      for (const std::int8_t t : targets[s]) {
        if (t == kLost) continue;
        TCell& target = board.Cells[t];
        target = {player, static_cast<std::uint8_t>(target.Chips + 1)};
        touched |= Bit(t);
        *out++ = static_cast<std::uint8_t>(t);
      }
    }
    const auto appended = static_cast<std::size_t>(out - next_.data());
    fragments += appended;
    count = appended;
    std::swap(current_, next_);
  }
  fragments_ += fragments;
  for (SquareMask rest = touched; rest; rest &= rest - 1) {
    const int i = std::countr_zero(rest);
    Untally(board, before[i]);
    Tally(board, board.Cells[i]);
  }
  return {touched, count == 0 && (variant.longChain == LongChainRule::None || wave <= kLongChainWave), explosions};
}

}  // namespace bramblox
