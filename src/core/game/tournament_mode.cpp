// The tournament against the computer: the person in player 1's seat, the
// computer answering each move; its results stay earned, so no turn is taken
// back, but it may be looked through step by step.

#include "core/game/game_mode.h"

namespace bramblox {

const GameMode& TournamentMode() {
  static const GameMode mode = [] {
    GameMode m;
    m.afterPersonMove = GameMode::AfterMove::ComputerAnswers;
    m.personPlaysFirstSeat = true;
    m.steps = true;
    m.looksOnly = true;
    m.computerAnswersInStep = true;
    m.resultCounts = true;
    return m;
  }();
  return mode;
}

}  // namespace bramblox
