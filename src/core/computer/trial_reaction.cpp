#include "core/computer/trial_reaction.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/rules/reaction_facts.h"

namespace bramblox {

namespace {

// The clamp rule acts at wave 100; every wave before the last explodes
// something, so a chain of at most 98 explosions never gets there.
constexpr int kClampFreeExplosions = kLongChainWave - 2;
// Beyond this many explosions a chain is left to the waves, which end it the
// way the game does (on a wrapping board a chain need not end by itself).
constexpr int kToppleLimit = 1 << 14;

// Where the fragments of a square land, in delivery order; those that fall
// off the board are left out.
struct Spread {
  std::uint8_t count;
  std::uint8_t to[4];
  Square squares[4];  // the same as the wave lists hold them
};
using SpreadTable = std::array<Spread, kSquares>;

constexpr SpreadTable MakeTargets(bool wraps, bool diagonal) {
  SpreadTable targets{};
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      for (const Step step : NeighbourSteps(diagonal)) {
        int tc = c + step.columns;
        int tr = r + step.rows;
        if (!Land(tc, tr, wraps)) continue;
        Spread& spread = targets[SquareIndex(c, r)];
        spread.squares[spread.count] = {static_cast<std::uint8_t>(tc), static_cast<std::uint8_t>(tr)};
        spread.to[spread.count++] = static_cast<std::uint8_t>(SquareIndex(tc, tr));
      }
    }
  }
  return targets;
}

constexpr SpreadTable kTargets[2][2] = {{MakeTargets(false, false), MakeTargets(false, true)},
                                        {MakeTargets(true, false), MakeTargets(true, true)}};

using MaskTable = std::array<SquareMask, kSquares>;

constexpr MaskTable MakeTargetMasks(const SpreadTable& targets) {
  MaskTable masks{};
  for (int i = 0; i < kSquares; ++i) {
    for (int k = 0; k < targets[i].count; ++k) masks[i] |= SquareMask{1} << targets[i].to[k];
  }
  return masks;
}

constexpr MaskTable kTargetMasks[2][2] = {{MakeTargetMasks(kTargets[0][0]), MakeTargetMasks(kTargets[0][1])},
                                          {MakeTargetMasks(kTargets[1][0]), MakeTargetMasks(kTargets[1][1])}};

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
  board.Settled = true;
  for (int i = 0; i < kSquares; ++i) {
    board.Cells[i] = field.Cells[i];
    Tally(board, field.Cells[i]);
    if (field.Cells[i].Chips > 3) board.Settled = false;
  }
  return board;
}

TrialReaction::TrialReaction(std::uint8_t game, std::vector<Square>& explodeList, std::vector<Square>& nextWaveList)
    : variants_{VariantFor(game, 1), VariantFor(game, 1), VariantFor(game, 2)},
      current_(explodeList),
      next_(nextWaveList) {}

int TrialReaction::ExplosionLimit(Player player) const {
  // The stop rule needs no limit: it acts only once a side has no chips left,
  // and a chain only ever takes chips from the other side, so where it acts
  // that side ends with no chips either way, and nothing the computer weighs
  // tells the two ends apart: a trial that wipes out the opponent is played
  // at once, and a reply that wipes out the mover gives (0, 0) at once.
  return variants_[player].longChain == LongChainRule::Clamp ? kClampFreeExplosions : kToppleLimit;
}

int TrialReaction::WatchedChips(Player player, std::uint8_t otherChips) const {
  return variants_[player].longChain == LongChainRule::Clamp ? INT32_MAX : otherChips;
}

TrialOutcome TrialReaction::Place(TrialBoard& board, int square, Player player, bool longChain) {
  const TCell cell = AddChip(board, square, player);
  if (cell.Chips != 4) return {Bit(square), true, false, 0};  // nothing explodes

  // The squares move freely during the chain; the tallies are settled once at
  // the end, from the squares it touched.
  TCell before[kSquares];
  std::memcpy(before, board.Cells, sizeof before);
  TrialOutcome outcome{Bit(square), true, false, 0};
  int otherChips = WatchedChips(player, board.Chips[Opponent(player)]);
  const End end = board.Settled && !longChain ? Topple(board.Cells, Bit(square), player, ExplosionLimit(player),
                                                       otherChips, outcome.touched, outcome.explosions)
                                              : End::OverLimit;
  if (end == End::Wiped) {
    // Cut short where the other side ran out; only that is worth knowing.
    outcome.local = false;
    board.Settled = false;
  } else if (end == End::OverLimit) {
    std::memcpy(board.Cells, before, sizeof before);
    outcome = {Bit(square), true, false, 0};
    Waves(board, square, player, outcome);
  }
  for (SquareMask rest = outcome.touched; rest; rest &= rest - 1) {
    const int i = std::countr_zero(rest);
    Untally(board, before[i]);
    Tally(board, board.Cells[i]);
  }
  return outcome;
}

TrialReaction::End TrialReaction::Topple(TCell* cells, SquareMask full, Player player, int limit, int& otherChips,
                                         SquareMask& touched, int& explosions) {
  const Player other = Opponent(player);
  const RuleVariant variant = variants_[player];
  const SpreadTable& targets = kTargets[variant.wraps][variant.diagonal];
  const MaskTable& reach = kTargetMasks[variant.wraps][variant.diagonal];
  std::uint8_t stack[kSquares];
  int height = 0;
  for (; full; full &= full - 1) stack[height++] = static_cast<std::uint8_t>(std::countr_zero(full));
  // Worked on in locals, written back on the way out.
  SquareMask reached = touched;
  int exploded = explosions;
  int left = otherChips;
  std::uint64_t fragments = 0;
  End end = End::Settled;
  while (height != 0 && end == End::Settled) {
    const int s = stack[--height];
    TCell& cell = cells[s];
    while (cell.Chips >= 4) {
      if (++exploded > limit) {
        end = End::OverLimit;
        break;
      }
      cell.Chips = static_cast<std::uint8_t>(cell.Chips - 4);
      cell.Owner = cell.Chips == 0 ? 0 : player;
      const Spread& spread = targets[s];
      fragments += spread.count;
      for (int k = 0; k < spread.count; ++k) {
        const int t = spread.to[k];
        TCell& target = cells[t];
        // Without a branch: who owns the square hit is anybody's guess.
        left -= target.Chips & -static_cast<int>(target.Owner == other);
        target = {player, static_cast<std::uint8_t>(target.Chips + 1)};
        // A square goes on the stack as it fills up; one that is already
        // full is on it still.
        if (target.Chips == 4) stack[height++] = static_cast<std::uint8_t>(t);
      }
      reached |= reach[s];
      if (left == 0) {
        end = End::Wiped;
        break;
      }
    }
  }
  fragments_ += fragments;
  touched = reached;
  explosions = exploded;
  otherChips = left;
  return end;
}

void TrialReaction::Waves(TrialBoard& board, int square, Player player, TrialOutcome& outcome) {
  const RuleVariant variant = variants_[player];
  const SpreadTable& targets = kTargets[variant.wraps][variant.diagonal];
  const MaskTable& reach = kTargetMasks[variant.wraps][variant.diagonal];
  TCell* const cells = board.Cells;
  SquareMask touched = outcome.touched;
  std::uint64_t fragments = 0;
  int explosions = 0;
  // Watched as in Topple, under every rule: the clamp takes chips only from
  // the chain's own squares, so a side wiped out stays so to the end.
  const Player other = Opponent(player);
  int left = board.Chips[other];
  bool wiped = false;

  // The lists are the game's own work lists: they keep their room from one
  // chain to the next, so they seldom need to grow.
  if (current_.empty()) current_.resize(1);
  current_[0] = SquareAtIndex(square);
  std::size_t count = 1;
  int wave = 1;
  for (; count != 0; ++wave) {
    if (variant.longChain == LongChainRule::Clamp && wave >= kLongChainWave) {
      for (std::size_t i = 0; i < count; ++i) {
        TCell& cell = board.Cells[SquareIndex(current_[i].Column, current_[i].Row)];
        if (cell.Chips > 3) cell.Chips = 3;
      }
      break;
    }
    if (variant.longChain == LongChainRule::Stop && wave >= kLongChainWave && SomeSideEmpty(board)) {
      board.Settled = false;  // the squares still due keep their chips
      break;
    }
    // Off screen every hit goes on the next wave's list: four per explosion.
    if (next_.size() < 4 * count) next_.resize(4 * count);
    // Byte stores may alias anything, so what the loop reads again and again
    // is held in locals.
    const Square* in = current_.data();
    Square* out = next_.data();
    for (std::size_t i = 0; i < count; ++i) {
      const int s = SquareIndex(in[i].Column, in[i].Row);
      TCell& cell = cells[s];
      if (cell.Chips <= 3) continue;
      ++explosions;
      cell.Chips = static_cast<std::uint8_t>(cell.Chips - 4);
      cell.Owner = cell.Chips == 0 ? 0 : player;
      const Spread& spread = targets[s];
      const int fragmentsHere = spread.count;
      for (int k = 0; k < fragmentsHere; ++k) {
        TCell& target = cells[spread.to[k]];
        left -= target.Chips & -static_cast<int>(target.Owner == other);
        target = {player, static_cast<std::uint8_t>(target.Chips + 1)};
        out[k] = spread.squares[k];
      }
      out += fragmentsHere;
      touched |= reach[s];
      if (left == 0) {
        wiped = true;
        break;
      }
    }
    const auto appended = static_cast<std::size_t>(out - next_.data());
    fragments += appended;
    count = appended;
    current_.swap(next_);
    if (wiped) break;
  }
  fragments_ += fragments;
  if (wiped) {
    // Cut short where the other side ran out, full squares left behind.
    board.Settled = false;
    outcome = {touched, false, false, explosions};
    return;
  }
  const bool clamp = variant.longChain == LongChainRule::Clamp;
  outcome = {touched, count == 0 && (!clamp || wave <= kLongChainWave), clamp && count != 0, explosions};
}

}  // namespace bramblox
