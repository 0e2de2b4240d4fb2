#pragma once
// A network session stand-in for the game controller: it opens as scripted,
// names its players and remembers the moves sent. The connection step only
// starts when asked; the test ends it (EndOpening), with whatever events it
// likes in between, as a real session reports them later.

#include <string>
#include <utility>
#include <vector>

#include "core/game/game_controller.h"
#include "core/game/network_peer.h"

namespace bramblox::testing {

class ScriptedPeer final : public NetworkPeer {
 public:
  // How the next connection step will end.
  SessionOpening opening{SessionOpening::Outcome::Opened, {}};
  bool host = true;
  std::vector<std::string> players{"Маша", "Петя"};
  // The host alone until its guest arrives.
  int playerCount = 1;
  bool open = false;
  int opens = 0;  // connection steps asked for
  std::vector<std::pair<int, int>> sent;
  int closed = 0;

  void OpenSession() override {
    ++opens;
    open = opening.outcome == SessionOpening::Outcome::Opened;
  }
  bool SessionOpen() const override { return open; }
  int PlayerCount() const override { return playerCount; }
  bool HostFlag() const override { return host; }
  std::string PlayerName(int index) const override { return players.at(static_cast<std::size_t>(index)); }
  void SendMove(int column, int row) override { sent.emplace_back(column, row); }
  void CloseSession() override {
    open = false;
    ++closed;
  }
};

// The end of the connection step as the session reports it: when opened,
// the local player added first.
inline void EndOpening(GameController& game, const SessionOpening& end = {SessionOpening::Outcome::Opened, {}}) {
  if (end.outcome == SessionOpening::Outcome::Opened) game.PeerJoined({}, false);
  game.SessionOpeningEnded(end);
}

// A network game as host: the session opened, the guest arriving while it
// waits.
inline void HostWithGuest(GameController& game) {
  game.ChooseMode(PlayMode::Network);
  EndOpening(game);
  game.PeerJoined("Петя", true);
}

}  // namespace bramblox::testing
