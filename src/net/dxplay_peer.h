#pragma once
// The game controller's network peer over a session: the local player's
// moves go out as TMoveMessage blocks.

#include "core/game/network_peer.h"

namespace bramblox {

class TDXPlay;

class TDXPlayPeer final : public NetworkPeer {
 public:
  explicit TDXPlayPeer(TDXPlay& play) : play_(play) {}

  bool SessionOpen() const override;
  void SendMove(int column, int row) override;
  void CloseSession() override;

 private:
  TDXPlay& play_;
};

}  // namespace bramblox
