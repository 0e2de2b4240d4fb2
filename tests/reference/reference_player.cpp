/*
 * Tries each square open to the mover, then each reply open to the opponent, and plays the square
 * whose record TrialValue rates highest, ties settled by a draw from the state's generator.
 * ComputerMove runs the search and has ReplyOutlook judge the replies; both play on the live field
 * with TrialChip and read the outcome with CountSide. Trials also add to Captured, so it must be
 * zeroed, and the field restored, before PlaceChip makes the real move.
 */
#include "reference_player.h"

#include <vector>

#include "core/computer/opening_player.h"
#include "core/computer/random_below.h"
#include "core/rules/chain_reaction.h"
#include "core/rules/scoring.h"
#include "core/rules/tournament_games.h"

namespace bramblox::reference {

namespace {

constexpr int kOrthogonalSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
constexpr int kDiagonalSteps[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};

struct SideCount {
  int chips = 0;
  int threes = 0;
};

SideCount CountSide(const TField& field, Player side) {
  SideCount count;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      const TCell& cell = field.at(c, r);
      if (cell.Owner != side) continue;
      count.chips += cell.Chips;
      if (cell.Chips == 3) ++count.threes;
    }
  }
  return count;
}

bool IsOpen(const TCell& cell, Player player) { return cell.Owner == 0 || cell.Owner == player; }

// A trial move: the chain reaction without display, written out plainly with
// work lists of its own for each call.
void TrialChip(GameState& state, int column, int row, Player player) {
  const RuleVariant variant = VariantFor(state.Progress.Game(), player);
  TCell& placed = state.Position.Field.at(column, row);
  if (placed.Owner != player)
    state.Position.Captured = static_cast<std::uint16_t>(state.Position.Captured + placed.Chips);
  placed = {player, static_cast<std::uint8_t>(placed.Chips + 1)};
  // Only a square that held three goes on: its fourth chip starts the reaction.
  if (placed.Chips != 4) return;
  std::vector<Square> explode{{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)}};
  std::vector<Square> next;
  const int(*steps)[2] = variant.diagonal ? kDiagonalSteps : kOrthogonalSteps;
  for (int wave = 1; !explode.empty(); ++wave) {
    // Clamp lets 99 waves explode; at the hundredth, listed squares still over three are cut to
    // three and the excess chips are gone.
    if (variant.longChain == LongChainRule::Clamp && wave >= 100) {
      for (const Square s : explode) {
        TCell& cell = state.Position.Field.at(s.Column, s.Row);
        if (cell.Chips > 3) cell.Chips = 3;
      }
      return;
    }
    // Stop ends the reaction early only when one side has no chips and the wave is the hundredth
    // or later; while both have chips it runs past 100. The tallies are recounted first because
    // the explosions below do not update them.
    if (variant.longChain == LongChainRule::Stop) {
      CountTallies(state.Position);
      if ((state.Position.ChipTotal[1] == 0 || state.Position.ChipTotal[2] == 0) && wave >= 100) return;
    }
    next.clear();
    for (const Square s : explode) {
      TCell& cell = state.Position.Field.at(s.Column, s.Row);
      // A square hit twice in one wave is listed twice. If it held three chips it grows to 5; the
      // first entry takes 4 away, and the second finds 1 and skips it.
      if (cell.Chips <= 3) continue;
      cell.Chips = static_cast<std::uint8_t>(cell.Chips - 4);
      cell.Owner = cell.Chips == 0 ? 0 : player;
      for (int k = 0; k < 4; ++k) {
        int c = s.Column + steps[k][0];
        int r = s.Row + steps[k][1];
        if (!OnField(c, r)) {
          if (!variant.wraps) continue;
          c = c < 1 ? kColumns : (c > kColumns ? 1 : c);
          r = r < 1 ? kRows : (r > kRows ? 1 : r);
        }
        TCell& target = state.Position.Field.at(c, r);
        if (target.Owner != player)
          state.Position.Captured = static_cast<std::uint16_t>(state.Position.Captured + target.Chips);
        target = {player, static_cast<std::uint8_t>(target.Chips + 1)};
        next.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)});
      }
    }
    explode.swap(next);
  }
}

}  // namespace

// Tries every square open to the replier and gives in least the fewest chips a reply leaves the
// other player. Both results stay at 255 when the replier has no open square, and the field is
// handed back as it came.
void ReplyOutlook(GameState& state, Player replier, std::uint8_t& least, std::uint8_t& threes) {
  const TField saved = state.Position.Field;
  least = 255;
  threes = 255;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      if (!IsOpen(state.Position.Field.at(c, r), replier)) continue;
      TrialChip(state, c, r, replier);
      const SideCount left = CountSide(state.Position.Field, Opponent(replier));
      state.Position.Field = saved;
      // No reply can leave fewer than none, so the search stops; the field has already been
      // restored for the caller.
      if (left.chips == 0) {
        least = threes = 0;
        return;
      }
      if (left.chips < least) least = static_cast<std::uint8_t>(left.chips);
      if (left.chips == least && left.threes < threes) threes = static_cast<std::uint8_t>(left.threes);
    }
  }
}

std::optional<Square> ComputerMove(GameState& state, Player mover) {
  if (!HasOpenSquare(state.Position.Field, mover)) return std::nullopt;
  if (state.Position.MoveNumber <= 25 && state.Progress.Game() <= 3) {
    const std::optional<Square> opening = ChooseOpeningMove(state, mover);
    state.Position.Captured = 0;
    PlaceChip(state, opening->Column, opening->Row, mover, true);
    return opening;
  }

  const TField saved = state.Position.Field;
  TTrialRecord records[kColumns + 1][kRows + 1]{};
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      if (!IsOpen(state.Position.Field.at(c, r), mover)) continue;
      TTrialRecord& record = records[c][r];
      TrialChip(state, c, r, mover);
      const SideCount opponent = CountSide(state.Position.Field, Opponent(mover));
      record.OppChips = static_cast<std::uint8_t>(opponent.chips);
      record.OppThrees = static_cast<std::uint8_t>(opponent.threes);
      // A trial that leaves the opponent no chips is played at once: the first one found, column
      // by column, is taken without the RandomBelow draw.
      if (opponent.chips == 0) {
        state.Position.Field = saved;
        state.Position.Captured = 0;
        PlaceChip(state, c, r, mover, true);
        return Square{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)};
      }
      // Must come before the restore below, as the replies start from the board this trial left.
      reference::ReplyOutlook(state, Opponent(mover), record.ReplyChips, record.ReplyThrees);
      state.Position.Field = saved;
    }
  }

  std::int32_t best = kUntriedValue;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      if (TrialValue(records[c][r]) > best) best = TrialValue(records[c][r]);
    }
  }
  Square bestList[kSquares];
  std::uint32_t count = 0;
  // The draw picks by place in this list, so filling it in another order would play other squares
  // from the same seed.
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      if (TrialValue(records[c][r]) == best) {
        bestList[count++] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)};
      }
    }
  }
  const Square chosen = bestList[RandomBelow(state.Random, count)];
  state.Position.Captured = 0;
  PlaceChip(state, chosen.Column, chosen.Row, mover, true);
  return chosen;
}

TurnMoves ComputerTurn(GameState& state) {
  TurnMoves turn;
  if (!HasOpenSquare(state.Position.Field, 2)) return turn;
  const std::uint8_t game = state.Progress.Game();
  for (int move = (game == 6 || game == 7) ? 2 : 1; move > 0; --move) {
    if (const auto square = reference::ComputerMove(state, 2)) turn.moves[turn.count++] = *square;
  }
  // Scored once for the whole turn, after both moves of a double move.
  AddMoveScore(state.Position, 2);
  return turn;
}

}  // namespace bramblox::reference
