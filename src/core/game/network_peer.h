#pragma once
// What a game over the network needs of its session: the local player's moves
// go out to the peer, and a game given up closes the session.

namespace bramblox {

class NetworkPeer {
 public:
  virtual ~NetworkPeer() = default;

  virtual bool SessionOpen() const = 0;
  virtual void SendMove(int column, int row) = 0;
  virtual void CloseSession() = 0;
};

}  // namespace bramblox
