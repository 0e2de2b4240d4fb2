#pragma once
// Sessions on loopback in one process: a chooser that follows a script, a
// record of every event a session raised, waits that run the event loop,
// and ports of the test's own so that tests running side by side never meet.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QThread>
#include <QUdpSocket>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "net/dxplay.h"
#include "net/session_finder.h"

namespace bramblox::testing {

// Runs the event loop until `done` holds; false after `timeoutMs` (a hang).
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
  return true;
}

// Runs the event loop for a while.
inline void RunFor(int milliseconds) {
  WaitUntil([] { return false; }, milliseconds);
}

// A port that was free a moment ago for both TCP and UDP.
inline quint16 FreePort() {
  for (;;) {
    QTcpServer server;
    if (!server.listen(QHostAddress::AnyIPv4, 0)) continue;
    QUdpSocket udp;
    if (udp.bind(QHostAddress::AnyIPv4, server.serverPort())) return server.serverPort();
  }
}

class ScriptedChooser : public SessionChooser {
 public:
  using Script = std::function<void(SessionConnector&)>;
  explicit ScriptedChooser(Script script) : script_(std::move(script)) {}
  void Choose(SessionConnector& connector) override { script_(connector); }
  void Abandon() override { ++abandoned; }
  int abandoned = 0;

 private:
  Script script_;
};

// An attempt's end as the end of the connection step.
inline OpenResult Outcome(const SessionConnector::Failure& failure) {
  return failure ? OpenResult{OpenResult::Failed, *failure} : OpenResult{OpenResult::Opened, {}};
}

// Runs the connection step to its end, the event loop going on meanwhile:
// what OnOpenEnded raised (a handler set before still hears it). `meanwhile`
// runs once the step has started.
inline OpenResult OpenWith(TDXPlay& play, SessionChooser& chooser, const std::function<void()>& meanwhile = {}) {
  std::optional<OpenResult> ended;
  const auto before = play.OnOpenEnded;
  play.OnOpenEnded = [&](TDXPlay& sender, const OpenResult& result) {
    ended = result;
    if (before) before(sender, result);
  };
  play.OpenSession(chooser);
  if (meanwhile) meanwhile();
  const bool done = WaitUntil([&] { return ended.has_value(); }, 20000);
  play.OnOpenEnded = before;
  if (!done) {
    ADD_FAILURE() << "the connection step never ended";
    play.CloseSession();
    return {OpenResult::Cancelled, {}};
  }
  return *ended;
}

// Opens a session as its host; the error of the attempt, if any, comes back
// in the result.
inline OpenResult Host(TDXPlay& play, const QString& sessionName, const QString& playerName, quint16 port = 0) {
  ScriptedChooser chooser([&](SessionConnector& connector) {
    connector.Chosen(Outcome(connector.CreateSession({sessionName, playerName, port})));
  });
  return OpenWith(play, chooser);
}

inline OpenResult Join(TDXPlay& play, quint16 port, const QString& playerName,
                       const QString& host = QStringLiteral("127.0.0.1")) {
  ScriptedChooser chooser([&](SessionConnector& connector) {
    connector.JoinSession({host, port, playerName}, [&connector](const SessionConnector::Failure& failure) {
      connector.Chosen(Outcome(failure));
    });
  });
  return OpenWith(play, chooser);
}

// What a session raised, in order, with what it looked like at the time.
struct SeenEvent {
  enum Kind : std::uint8_t { Add, Delete, Message } kind;
  TDXPlayPlayer player;
  QByteArray data;
  bool hostFlag = false;
  qsizetype playersDuring = 0;
};

struct EventLog {
  explicit EventLog(TDXPlay& play) {
    play.OnAddPlayer = [this](TDXPlay& sender, const TDXPlayPlayer& player) {
      events.push_back({SeenEvent::Add, player, {}, sender.HostFlag(), sender.PlayerList().size()});
    };
    play.OnDeletePlayer = [this](TDXPlay& sender, const TDXPlayPlayer& player) {
      events.push_back({SeenEvent::Delete, player, {}, sender.HostFlag(), sender.PlayerList().size()});
    };
    play.OnMessage = [this](TDXPlay& sender, const TDXPlayPlayer& from, QByteArrayView data) {
      events.push_back({SeenEvent::Message, from, data.toByteArray(), sender.HostFlag(), sender.PlayerList().size()});
    };
  }
  std::size_t Count(SeenEvent::Kind kind) const {
    std::size_t n = 0;
    for (const SeenEvent& event : events) n += event.kind == kind;
    return n;
  }
  std::vector<SeenEvent> events;
};

// A session component with its own discovery port, searched only on loopback.
struct LoopbackPlay {
  explicit LoopbackPlay(quint16 discoveryPort) {
    play.DiscoveryPort = discoveryPort;
    play.Finder().SetBroadcastAddresses({QHostAddress(QStringLiteral("127.255.255.255"))});
  }
  TDXPlay play;
  EventLog log{play};
};

}  // namespace bramblox::testing
