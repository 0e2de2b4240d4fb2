#pragma once
// The session's messages to the player, written in Russian and shown in the
// language chosen at start-up, like every text of the game.

#include <QCoreApplication>

namespace bramblox {

struct NetText {
  Q_DECLARE_TR_FUNCTIONS(Bramblox)
};

}  // namespace bramblox
