// The free game against the computer: the person's turn of one move or two
// with the computer's answer is one step, taken back (also while it thinks)
// and played again, and the game is played on from any step.

#include "core/game/game_mode.h"

namespace bramblox {

const GameMode& FreeGameMode() {
  static const GameMode mode = [] {
    GameMode m;
    m.afterPersonMove = GameMode::AfterMove::FreeGameGoesOn;
    m.takesTurnsBack = true;
    m.steps = true;
    m.playsOnFromStep = true;
    m.computerAnswersInStep = true;
    m.computerThinks = true;
    return m;
  }();
  return mode;
}

}  // namespace bramblox
