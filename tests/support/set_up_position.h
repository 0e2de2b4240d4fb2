#pragma once
// A position set up by hand for a test: change edits a copy of the game's
// state (its position, the tournament's progress, the total moves), which
// the game then takes through its set-up verb.

#include <functional>

#include "core/game/game_controller.h"

namespace bramblox::testing {

inline void SetUpPosition(GameController& game, const std::function<void(GameState&)>& change) {
  GameState state = game.State();
  change(state);
  game.SetUp(state.Position, state.Progress, state.TotalMoves);
}

// Another game's state put in place whole: its position set up, its dice taken.
inline void PutState(GameController& game, const GameState& state) {
  game.SetUp(state.Position, state.Progress, state.TotalMoves);
  game.SetDice(state.Random);
}

}  // namespace bramblox::testing
