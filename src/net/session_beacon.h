#pragma once
// The host's side of discovery: answers every well-formed query of its own
// application with what the session is now. Several hosts may run on one
// machine: a query sent to one address of the machine reaches only one of
// them, which answers and passes it on to the others.

#include <QHostAddress>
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
  void AnswerTo(const QHostAddress& address, quint16 port);
  // To the other hosts on this machine, by loopback's broadcast.
  void PassOn(const QHostAddress& asker, quint16 askerPort);

  QUdpSocket* socket_ = nullptr;
  QUdpSocket* passer_ = nullptr;  // sends the forwarded queries; its own come back and are known by its port
  quint16 port_ = 0;
  wire::Identity identity_{};
  std::function<wire::SessionAnswer()> answer_;
};

}  // namespace bramblox
