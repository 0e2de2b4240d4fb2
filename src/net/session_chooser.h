#pragma once
// The modal connection step of OpenSession. The session layer has no
// windows: whoever opens a session hands it a chooser (the connection
// dialog, or a script), which asks how to connect and tries to create or
// join a session through the connector, as often as it likes, until one
// opens or it gives up.

#include <QString>
#include <cstdint>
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
  // The message to show when the attempt failed; none when the session is open.
  virtual std::optional<QString> CreateSession(const NewSession& session) = 0;
  // Waits, with the events of the program going on, for the host's answer.
  virtual std::optional<QString> JoinSession(const JoinTarget& target) = 0;
  // Lists the open sessions to join.
  virtual TSessionFinder& Finder() = 0;
  // Where queries go unless the user names a port.
  virtual quint16 DiscoveryPort() const = 0;

 protected:
  ~SessionConnector() = default;
};

class SessionChooser {
 public:
  virtual ~SessionChooser() = default;
  // Opened only after an attempt through `connector` succeeded.
  virtual OpenResult Choose(SessionConnector& connector) = 0;
};

}  // namespace bramblox
