/*
 * Hands the default redo and forward step to the ModeFlow, and maps each GameKind to a newly made
 * policy, with None ending in the engine's mode.
 */
#include "core/game/game_mode.h"

#include "core/game/mode_flow.h"

namespace bramblox {

bool GameMode::Redo(ModeFlow& flow) { return flow.PlayStepAgain(); }

bool GameMode::StepForward(ModeFlow& flow) {
  flow.ShowStep();
  return true;
}

std::unique_ptr<GameMode> MakeMode(GameKind kind) {
  switch (kind) {
    case GameKind::Tournament:
      return MakeTournamentMode();
    case GameKind::TwoPlayers:
      return MakeTwoPlayersMode();
    case GameKind::Network:
      return MakeNetworkMode();
    case GameKind::AgainstComputer:
      return MakeFreeGameMode();
    case GameKind::None:
      break;
  }
  return MakeEngineMode();
}

}  // namespace bramblox
