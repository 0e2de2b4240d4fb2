#pragma once
// The connection step of OpenSession. The session layer has no windows:
// whoever opens a session hands it a chooser (the connection dialog, or a
// script), which asks how to connect and tries to create or join a session
// through the connector, as often as it likes, until one opens or it gives
// up. Nothing here waits: a join answers later, and the chooser ends the
// step when it is done.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "net/wire/wire_format.h"

namespace bramblox {

class TSessionFinder;

struct OpenResult {
  enum Kind : std::uint8_t {
    Opened,     // a session is open
    Cancelled,  // the user gave up: nothing to show
    Failed,     // nothing opened: show `message` in an error box
  };
  Kind kind = Cancelled;
  QString message;
};

struct NewSession {
  QString sessionName;
  QString playerName;
  quint16 port = wire::kDefaultPort;  // the TCP port; 0: any free one, which discovery tells
};

struct JoinTarget {
  QString host;  // an address or a host name
  quint16 port = wire::kDefaultPort;
  QString playerName;
};

class SessionConnector {
 public:
  // The message to show when an attempt failed; none when the session is open.
  using Failure = std::optional<QString>;
  using JoinEnded = std::function<void(const Failure& failure)>;

  virtual Failure CreateSession(const NewSession& session) = 0;
  // Connects and says hello; `ended` is called once, from the event loop,
  // when the host has answered, refused, broken off or not answered in time.
  // Not called when the step is given up meanwhile.
  virtual void JoinSession(const JoinTarget& target, JoinEnded ended) = 0;
  // Lists the open sessions to join.
  virtual TSessionFinder& Finder() = 0;
  // Where queries go unless the user names a port.
  virtual quint16 DiscoveryPort() const = 0;
  // The step is over, once: Opened only after an attempt succeeded.
  virtual void Chosen(const OpenResult& result) = 0;

 protected:
  ~SessionConnector() = default;
};

class SessionChooser {
 public:
  virtual ~SessionChooser() = default;
  // Starts the step and returns; the chooser ends it, then or later, by
  // connector.Chosen.
  virtual void Choose(SessionConnector& connector) = 0;
  // The step is given up from outside (the session closed, a new one
  // opened): the chooser puts itself away and uses the connector no more.
  virtual void Abandon() = 0;
};

}  // namespace bramblox
