#pragma once
// A network session stand-in for the game controller: it opens as scripted,
// names its players and remembers the moves sent.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game/network_peer.h"

namespace bramblox::testing {

class ScriptedPeer final : public NetworkPeer {
 public:
  SessionOpening opening{SessionOpening::Outcome::Opened, {}};
  bool host = true;
  std::vector<std::string> players{"Маша", "Петя"};
  bool open = false;
  std::vector<std::pair<int, int>> sent;
  int closed = 0;

  // Runs inside the opening, as the session's events delivered beneath the
  // connection dialog would.
  std::function<void()> duringOpening;

  SessionOpening OpenSession() override {
    open = opening.outcome == SessionOpening::Outcome::Opened;
    if (duringOpening) std::exchange(duringOpening, nullptr)();
    return opening;
  }
  bool SessionOpen() const override { return open; }
  bool HostFlag() const override { return host; }
  std::string PlayerName(int index) const override { return players.at(static_cast<std::size_t>(index)); }
  void SendMove(int column, int row) override { sent.emplace_back(column, row); }
  void CloseSession() override {
    open = false;
    ++closed;
  }
};

}  // namespace bramblox::testing
