// Two people at one machine: a turn each, taken back and played again one at
// a time, and played on from any step.

#include "core/game/game_mode.h"

namespace bramblox {

const GameMode& TwoPlayersMode() {
  static const GameMode mode = [] {
    GameMode m;
    m.takesTurnsBack = true;
    m.steps = true;
    m.playsOnFromStep = true;
    m.passesTurnAfterStep = true;
    return m;
  }();
  return mode;
}

}  // namespace bramblox
