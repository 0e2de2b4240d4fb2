// A game of two people over the network: a turn each, the peer's played on
// its machine; nothing kept, taken back, stepped through or written down,
// since the peer plays on the same game.

#include "core/game/game_mode.h"
#include "core/game/mode_flow.h"

namespace bramblox {

namespace {

class NetworkMode final : public GameMode {
 public:
  GameKind Kind() const override { return GameKind::Network; }
  void TurnShown(ModeFlow& flow, bool /*byComputer*/) override { flow.HandOver(flow.State().CurrentPlayer); }
  bool PeersTurn(const GameState& state, Player toMove) const override { return toMove != state.LocalPlayer; }
  bool OverNetwork() const override { return true; }
  bool KeepsHistory() const override { return false; }
  bool Steps() const override { return false; }
  std::optional<RecordFault> WriteDownRefusal(const GameState& /*start*/) const override {
    return RecordFault::NetworkGame;
  }
};

}  // namespace

std::unique_ptr<GameMode> MakeNetworkMode() { return std::make_unique<NetworkMode>(); }

}  // namespace bramblox
