// The engine's moves outside any game (its board commands and moves): taken
// back and played again as its commands played them, stepped through, and
// left in the phase they were in.

#include "core/game/game_mode.h"
#include "core/game/mode_flow.h"

namespace bramblox {

namespace {

class EngineMode final : public GameMode {
 public:
  GameKind Kind() const override { return GameKind::None; }
  void TurnShown(ModeFlow& flow, bool /*byComputer*/) override { flow.HandOver(flow.State().CurrentPlayer); }
  bool TakesTurnsBack() const override { return true; }
};

}  // namespace

std::unique_ptr<GameMode> MakeEngineMode() { return std::make_unique<EngineMode>(); }

}  // namespace bramblox
