#pragma once
// Whether two game states hold the same game: everything but the chain
// reaction's work lists, the dice included. Dice are the same when they hand
// out the same numbers from here on (624 of them settle it): a record read
// back holds them in a form of its own, which the library may keep apart.

#include <random>

#include "core/rules/game_state.h"

namespace bramblox::testing {

inline bool SameDice(std::mt19937 a, std::mt19937 b) {
  for (int i = 0; i < 624; ++i) {
    if (a() != b()) return false;
  }
  return true;
}

inline bool SameState(const GameState& a, const GameState& b) {
  return a.Position == b.Position && a.Progress == b.Progress && a.TotalMoves == b.TotalMoves &&
         a.LocalPlayer == b.LocalPlayer && SameDice(a.Random, b.Random);
}

}  // namespace bramblox::testing
