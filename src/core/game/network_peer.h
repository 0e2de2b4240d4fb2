#pragma once
// What a game over the network needs of its session: opening it (the
// connection step, which the user may cancel), who is in it, the local
// player's moves going out to the peer, and closing it when a game is given
// up. The network layer implements it; the session's events come back to the
// game controller (SessionOpeningEnded, PeerJoined, PeerLeft, PeerMoved).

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

  // Closes an open session first, then lets the user create or join one,
  // and returns at once. The end comes later, as SessionOpeningEnded; when
  // Opened, the local player is in the session, PeerJoined has been raised
  // for it, and HostFlag is set.
  virtual void OpenSession() = 0;
  virtual bool SessionOpen() const = 0;  // OpenFlag
  // The players in the session, the local one included.
  virtual int PlayerCount() const = 0;
  // True on the side that created the session.
  virtual bool HostFlag() const = 0;
  // The name of PlayerList item `index`: 0 is the local player.
  virtual std::string PlayerName(int index) const = 0;
  virtual void SendMove(int column, int row) = 0;
  // Also gives up a session being opened: no end of it is reported.
  virtual void CloseSession() = 0;
};

}  // namespace bramblox
