// A game of two people over the network: a turn each, nothing kept, taken
// back or stepped through, since the peer plays on the same game.

#include "core/game/game_mode.h"

namespace bramblox {

const GameMode& NetworkMode() {
  static const GameMode mode = [] {
    GameMode m;
    m.keepsHistory = false;
    return m;
  }();
  return mode;
}

}  // namespace bramblox
