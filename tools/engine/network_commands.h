#pragma once
// The engine as a network player: a session of the game's own kind, hosted
// or joined, played through the same game controller as the window. Events
// of the session (a player joining or leaving, the peer's move) are queued
// in order and handed out by net_wait; strangers who come and go cannot make
// the queue grow without end, as it keeps only the latest kMostEvents.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine.h"
#include "net/dxplay.h"
#include "net/dxplay_peer.h"

namespace bramblox::engine {

inline constexpr std::size_t kMostEvents = 1000;

// The connection step as the engine's command describes it: one attempt,
// its error returned as the failure.
class ScriptedConnection final : public SessionChooser {
 public:
  using Attempt = std::function<std::optional<QString>(SessionConnector&)>;
  void Next(Attempt attempt) { attempt_ = std::move(attempt); }
  OpenResult Choose(SessionConnector& connector) override;

 private:
  Attempt attempt_;
};

class EngineNetwork {
 public:
  // Attaches itself to the engine's game; needs a running Qt application.
  explicit EngineNetwork(Engine& engine);
  ~EngineNetwork();
  EngineNetwork(const EngineNetwork&) = delete;
  EngineNetwork& operator=(const EngineNetwork&) = delete;

  TDXPlay play;
  ScriptedConnection connection;
  // The next event, waiting at most the given milliseconds; nothing when
  // none came.
  std::optional<std::string> NextEvent(int milliseconds);
  // The input has ended: a wait going on ends now, and no later one waits.
  void EndWaits();

 private:
  void Queue(std::string event);

  Engine& engine_;
  TDXPlayPeer peer_;
  std::deque<std::string> events_;
  std::function<void()> wake_;  // ends a wait for the next event
  bool waitsEnded_ = false;
};

// net_host, net_sessions, net_join, net_play, net_wait, net_status, net_leave.
std::span<const Command> NetworkCommands();

}  // namespace bramblox::engine
