// The demo: the computer plays itself move after move, the turn passing
// after each; nothing is kept, taken back or stepped through.

#include "core/game/game_mode.h"
#include "core/game/mode_flow.h"

namespace bramblox {

namespace {

class DemoMode final : public GameMode {
 public:
  // No game of the menu's: the kind stays the last game's.
  GameKind Kind() const override { return GameKind::None; }
  void TurnShown(ModeFlow& flow, bool /*byComputer*/) override { flow.DemoGoesOn(); }
  bool KeepsHistory() const override { return false; }
  bool Steps() const override { return false; }
};

}  // namespace

std::unique_ptr<GameMode> MakeDemoMode() { return std::make_unique<DemoMode>(); }

}  // namespace bramblox
