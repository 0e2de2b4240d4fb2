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
// which ends the step, its error the failure.
class ScriptedConnection final : public SessionChooser {
 public:
  using Attempt = std::function<void(SessionConnector&)>;
  void Next(Attempt attempt) { attempt_ = std::move(attempt); }
  void Choose(SessionConnector& connector) override;
  void Abandon() override { attempt_ = nullptr; }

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
  // The connection step asked of the game, waited for to its end: the
  // session opened, or failed with the game's error (none when cancelled).
  bool OpenSession();
  // Runs the event loop for the given milliseconds, less when the input
  // ends: a search listens so long.
  void Listen(int milliseconds);
  // The input has ended: a wait going on that the input ends ends now, and
  // no later one waits.
  void EndWaits();

 private:
  void Queue(std::string event);
  // Runs the event loop until `done` holds, the milliseconds have passed
  // (none: no limit) or, when `endsWithInput`, the input has ended. Only
  // here, at the top of a command, beneath nobody's call.
  void Wait(const std::function<bool()>& done, std::optional<int> milliseconds, bool endsWithInput);
  void Wake();

  Engine& engine_;
  TDXPlayPeer peer_;
  std::deque<std::string> events_;
  std::function<void()> wake_;  // checks whether a wait is over
  bool waitsEnded_ = false;
  std::optional<OpenResult> opened_;  // the end of the last connection step
};

// net_host, net_sessions, net_join, net_play, net_wait, net_status, net_leave.
std::span<const Command> NetworkCommands();

}  // namespace bramblox::engine
