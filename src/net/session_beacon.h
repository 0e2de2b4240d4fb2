#pragma once
// The host's side of discovery: answers every well-formed query of its own
// application with what the session is now.

#include <QObject>
#include <functional>

#include "net/wire/discovery_datagrams.h"

class QUdpSocket;

namespace bramblox {

class SessionBeacon : public QObject {
 public:
  explicit SessionBeacon(QObject* parent);

  // Listens on the IPv4 any-address, shared, so several hosts on one machine
  // all hear a broadcast query. False when the port cannot be had.
  bool Start(quint16 port, const wire::Identity& identity, std::function<wire::SessionAnswer()> answer);
  void Stop();

 private:
  void ReadQueries();

  QUdpSocket* socket_ = nullptr;
  wire::Identity identity_{};
  std::function<wire::SessionAnswer()> answer_;
};

}  // namespace bramblox
