// The engine's moves outside any game (its board commands and moves): taken
// back and played again as its commands played them, stepped through, and
// left in the phase they were in.

#include "core/game/game_mode.h"

namespace bramblox {

const GameMode& EngineMode() {
  static const GameMode mode = [] {
    GameMode m;
    m.takesTurnsBack = true;
    m.steps = true;
    return m;
  }();
  return mode;
}

}  // namespace bramblox
