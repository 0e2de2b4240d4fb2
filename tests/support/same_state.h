#pragma once
// Whether two game states hold the same game: everything but the chain
// reaction's work lists, the dice included.

#include <algorithm>

#include "core/rules/game_state.h"

namespace bramblox::testing {

inline bool SameState(const GameState& a, const GameState& b) {
  return a.Field == b.Field && a.Progress == b.Progress && a.MoveNumber == b.MoveNumber &&
         a.TotalMoves == b.TotalMoves && std::equal(a.ChipTotal, a.ChipTotal + 3, b.ChipTotal) &&
         std::equal(a.CellTotal, a.CellTotal + 3, b.CellTotal) && std::equal(a.Score, a.Score + 3, b.Score) &&
         a.Captured == b.Captured && a.CurrentPlayer == b.CurrentPlayer && a.LocalPlayer == b.LocalPlayer &&
         a.Random == b.Random;
}

}  // namespace bramblox::testing
