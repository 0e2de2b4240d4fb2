#include "core/rules/chain_reaction.h"

#include <algorithm>

#include "core/rules/reaction_facts.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

namespace {

// One PlaceChip call as SpreadFragment sees it.
struct Reaction {
  GameState& state;
  Player player;
  RuleVariant variant;
  bool asPlayed;       // the game's own append rule applies
  MoveRecord* record;  // where the changes go; null when nobody asks

  void Changed(std::vector<SquareChange>& into, int column, int row) const {
    if (!record) return;
    const Square square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
    into.push_back({square, state.Position.Field.at(column, row)});
  }
  void Changed(int column, int row) const {
    if (record) Changed(record->changes, column, row);
  }
  void WaveEnded() const {
    if (record) record->waveEnds.push_back(static_cast<std::uint32_t>(record->changes.size()));
  }
};

// A chip sent to (column, row), which may be one step off the board.
void SpreadFragment(const Reaction& reaction, int column, int row) {
  if (!Land(column, row, reaction.variant.wraps)) return;  // lost over the border
  GameState& state = reaction.state;
  TCell& target = state.Position.Field.at(column, row);
  if (target.Owner != reaction.player) {
    state.Position.Captured = static_cast<std::uint16_t>(state.Position.Captured + target.Chips);
  }
  target.Chips = static_cast<std::uint8_t>(target.Chips + 1);
  target.Owner = reaction.player;
  // As played, a square below 4 is only changed; everything else is due in
  // the next wave (in a trial every hit is, whatever its count).
  if (reaction.asPlayed && target.Chips < 4) {
    reaction.Changed(column, row);
  } else {
    state.NextWaveList.push_back({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
  }
}

// Written out rather than looped, so that each step is a constant where it
// is used: a loop over the table slows the reaction down.
template <const Steps& steps>
void ExplodeBy(const Reaction& reaction, int c, int r) {
  SpreadFragment(reaction, c + steps[0].columns, r + steps[0].rows);
  SpreadFragment(reaction, c + steps[1].columns, r + steps[1].rows);
  SpreadFragment(reaction, c + steps[2].columns, r + steps[2].rows);
  SpreadFragment(reaction, c + steps[3].columns, r + steps[3].rows);
}

void Explode(const Reaction& reaction, int c, int r) {
  if (reaction.variant.diagonal) {
    ExplodeBy<kDiagonalSteps>(reaction, c, r);
  } else {
    ExplodeBy<kOrthogonalSteps>(reaction, c, r);
  }
}

// The clamp rule's end of a chain: every square still due to explode keeps 3.
void ClampExplodeList(const Reaction& reaction) {
  GameState& state = reaction.state;
  for (const Square& s : state.ExplodeList) {
    TCell& cell = state.Position.Field.at(s.Column, s.Row);
    if (cell.Chips > 3) cell.Chips = 3;
    if (reaction.asPlayed && reaction.record) reaction.Changed(reaction.record->clamped, s.Column, s.Row);
  }
}

void RecordLeftFull(const Reaction& reaction) {
  if (!reaction.record) return;
  for (const Square& s : reaction.state.ExplodeList) {
    std::vector<SquareChange>& full = reaction.record->leftFull;
    if (reaction.state.Position.Field.at(s.Column, s.Row).Chips <= 3) continue;
    const bool listed = std::any_of(full.begin(), full.end(), [s](const SquareChange& c) { return c.square == s; });
    if (!listed) reaction.Changed(full, s.Column, s.Row);
  }
}

bool StopRuleEnds(GameState& state, int wave) {
  CountTallies(state.Position);
  return (state.Position.ChipTotal[1] == 0 || state.Position.ChipTotal[2] == 0) && wave >= kLongChainWave;
}

}  // namespace

void PlaceChip(GameState& state, int column, int row, Player player, bool asPlayed, MoveRecord* record) {
  const std::uint8_t game = state.Progress.Game();
  const Reaction reaction{state, player, VariantFor(game, player), asPlayed, record};
  if (record) {
    *record = MoveRecord{};
    record->square = {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
    record->player = player;
  }
  const std::uint16_t capturedBefore = state.Position.Captured;

  TCell& cell = state.Position.Field.at(column, row);
  if (cell.Owner != player) state.Position.Captured = static_cast<std::uint16_t>(state.Position.Captured + cell.Chips);
  cell.Chips = static_cast<std::uint8_t>(cell.Chips + 1);
  cell.Owner = player;
  if (cell.Chips != 4) {  // above 4: a square left full by a stopped chain
    if (record) {
      record->quiet = true;
      if (cell.Chips < 4) {
        reaction.Changed(column, row);
        reaction.WaveEnded();
      }
      record->captured = static_cast<std::uint16_t>(state.Position.Captured - capturedBefore);
    }
    return;
  }

  state.ExplodeList.clear();
  state.ExplodeList.push_back({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
  for (int wave = 1; !state.ExplodeList.empty(); ++wave) {
    if (reaction.variant.longChain == LongChainRule::Clamp && wave >= kLongChainWave) {
      ClampExplodeList(reaction);
      break;
    }
    if (reaction.variant.longChain == LongChainRule::Stop && StopRuleEnds(state, wave)) {
      RecordLeftFull(reaction);
      break;
    }

    state.NextWaveList.clear();
    for (const Square s : state.ExplodeList) {
      TCell& square = state.Position.Field.at(s.Column, s.Row);
      if (square.Chips <= 3) continue;
      square.Chips = static_cast<std::uint8_t>(square.Chips - 4);
      square.Owner = square.Chips == 0 ? 0 : player;
      if (asPlayed) reaction.Changed(s.Column, s.Row);
      Explode(reaction, s.Column, s.Row);
    }
    state.ExplodeList.swap(state.NextWaveList);
    reaction.WaveEnded();
  }
  if (record) record->captured = static_cast<std::uint16_t>(state.Position.Captured - capturedBefore);
}

}  // namespace bramblox
