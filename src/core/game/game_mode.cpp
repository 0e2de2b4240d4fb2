#include "core/game/game_mode.h"

namespace bramblox {

const GameMode& GameModeOf(GameKind kind) {
  switch (kind) {
    case GameKind::Tournament:
      return TournamentMode();
    case GameKind::TwoPlayers:
      return TwoPlayersMode();
    case GameKind::Network:
      return NetworkMode();
    case GameKind::AgainstComputer:
      return FreeGameMode();
    case GameKind::None:
      break;
  }
  return EngineMode();
}

}  // namespace bramblox
