#pragma once
// The game controller's network peer over a session: the connection step
// through the given chooser (the connection dialog, or the engine's script),
// the local player's moves out as TMoveMessage blocks, and the session's
// events handed to the controller, a block only when it reads as a move.

#include "core/game/network_peer.h"

namespace bramblox {

class GameController;
class SessionChooser;
struct OpenResult;
class TDXPlay;

class TDXPlayPeer final : public NetworkPeer {
 public:
  TDXPlayPeer(TDXPlay& play, SessionChooser& chooser) : play_(play), chooser_(chooser) {}

  void OpenSession() override;
  bool SessionOpen() const override;
  int PlayerCount() const override;
  bool HostFlag() const override;
  std::string PlayerName(int index) const override;
  void SendMove(int column, int row) override;
  void CloseSession() override;

 private:
  TDXPlay& play_;
  SessionChooser& chooser_;
};

// The end of the connection step in the game's terms.
SessionOpening Opening(const OpenResult& result);

// Hands the session's events to the game: SessionOpeningEnded, PeerJoined,
// PeerLeft and, for a block that reads as a move, PeerMoved.
void ConnectSessionEvents(TDXPlay& play, GameController& game);

}  // namespace bramblox
