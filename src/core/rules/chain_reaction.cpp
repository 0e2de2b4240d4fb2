#include "core/rules/chain_reaction.h"

#include "core/rules/display.h"
#include "core/rules/game_number.h"
#include "core/rules/reaction_facts.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

namespace {

constexpr int kChipPauseMs = 25;
constexpr int kWavePauseMs = 55;

// One PlaceChip call as SpreadFragment sees it.
struct Reaction {
  GameState& state;
  Player player;
  RuleVariant variant;
  bool display;  // the on-screen append rule applies
  Display* view;  // where to draw; null when nothing is drawn

  void Refresh(int column, int row) const {
    if (view) view->RefreshCell(column, row);
  }
  void Pause(int milliseconds) const {
    if (view) view->Delay(milliseconds);
  }
};

// A chip sent to (column, row), which may be one step off the board.
void SpreadFragment(const Reaction& reaction, int column, int row) {
  if (!Land(column, row, reaction.variant.wraps)) return;  // lost over the border
  GameState& state = reaction.state;
  TCell& target = state.Field.at(column, row);
  if (target.Owner != reaction.player) {
    state.Captured = static_cast<std::uint16_t>(state.Captured + target.Chips);
  }
  target.Chips = static_cast<std::uint8_t>(target.Chips + 1);
  target.Owner = reaction.player;
  // On screen a square below 4 is simply redrawn; everything else is due in
  // the next wave (off screen every hit is, whatever its count).
  if (reaction.display && target.Chips < 4) {
    reaction.Refresh(column, row);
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
    TCell& cell = state.Field.at(s.Column, s.Row);
    if (cell.Chips > 3) cell.Chips = 3;
    if (reaction.display) reaction.Refresh(s.Column, s.Row);
  }
}

bool StopRuleEnds(GameState& state, int wave) {
  CountTallies(state);
  return (state.ChipTotal[1] == 0 || state.ChipTotal[2] == 0) && wave >= kLongChainWave;
}

}  // namespace

void PlaceChip(GameState& state, int column, int row, Player player, bool display) {
  const std::uint8_t game = UnscrambleByte(state.GameNumber);
  const Reaction reaction{state, player, VariantFor(game, player), display,
                          display ? state.display : nullptr};

  TCell& cell = state.Field.at(column, row);
  if (cell.Owner != player) state.Captured = static_cast<std::uint16_t>(state.Captured + cell.Chips);
  cell.Chips = static_cast<std::uint8_t>(cell.Chips + 1);
  cell.Owner = player;
  if (cell.Chips < 4) {
    if (display) {
      reaction.Refresh(column, row);
      reaction.Pause(kChipPauseMs);
    }
    return;
  }
  if (cell.Chips > 4) return;  // a square left full by a stopped chain

  state.ExplodeList.clear();
  state.ExplodeList.push_back({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
  for (int wave = 1; !state.ExplodeList.empty(); ++wave) {
    if (reaction.variant.longChain == LongChainRule::Clamp && wave >= kLongChainWave) {
      ClampExplodeList(reaction);
      return;
    }
    if (reaction.variant.longChain == LongChainRule::Stop && StopRuleEnds(state, wave)) return;

    state.NextWaveList.clear();
    for (const Square s : state.ExplodeList) {
      TCell& square = state.Field.at(s.Column, s.Row);
      if (square.Chips <= 3) continue;
      square.Chips = static_cast<std::uint8_t>(square.Chips - 4);
      square.Owner = square.Chips == 0 ? 0 : player;
      if (display) reaction.Refresh(s.Column, s.Row);
      Explode(reaction, s.Column, s.Row);
    }
    state.ExplodeList.swap(state.NextWaveList);
    if (display) reaction.Pause(kWavePauseMs);
  }
}

}  // namespace bramblox
