// The demo: the computer plays itself move after move; nothing is kept,
// taken back or stepped through.

#include "core/game/game_mode.h"

namespace bramblox {

const GameMode& DemoMode() {
  static const GameMode mode = [] {
    GameMode m;
    m.keepsHistory = false;
    return m;
  }();
  return mode;
}

}  // namespace bramblox
