#pragma once
// What a game over the network needs of its session: opening it (the
// connection step, which the user may cancel), who is in it, the local
// player's moves going out to the peer, and closing it when a game is given
// up. The network layer implements it; the session's events come back to the
// game controller (PeerJoined, PeerLeft, PeerMoved).

#include <cstdint>
#include <string>

namespace bramblox {

struct SessionOpening {
  enum class Outcome : std::uint8_t { Opened, Cancelled, Failed };
  Outcome outcome = Outcome::Cancelled;
  std::string message;  // why it failed, for an error box
};

class NetworkPeer {
 public:
  virtual ~NetworkPeer() = default;

  // Closes an open session first, then lets the user create or join one.
  // Opened: the local player is in it, and OnAddPlayer has been raised for
  // it with HostFlag already set.
  virtual SessionOpening OpenSession() = 0;
  virtual bool SessionOpen() const = 0;  // OpenFlag
  // True on the side that created the session.
  virtual bool HostFlag() const = 0;
  // The name of PlayerList item `index`: 0 is the local player.
  virtual std::string PlayerName(int index) const = 0;
  virtual void SendMove(int column, int row) = 0;
  virtual void CloseSession() = 0;
};

}  // namespace bramblox
