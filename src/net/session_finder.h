#pragma once
// Looks for open sessions of this application: a query by broadcast on the
// local network, or to one named host, and the list of the hosts that
// answered lately.

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "net/wire/wire_format.h"

class QUdpSocket;

namespace bramblox {

struct FoundSession {
  QHostAddress address;  // where the answer came from; 127.0.0.1 for this machine
  quint16 port = 0;      // the session's TCP port there
  QString sessionName;
  QStringList players;  // the host's player first
  int maxPlayers = 0;
};

class TSessionFinder : public QObject {
 public:
  explicit TSessionFinder(QObject* parent);

  void SetIdentity(const wire::Identity& identity);
  // Where a broadcast query goes. By default: every interface's broadcast
  // address, the limited broadcast, and loopback's, which reaches the hosts
  // on this machine.
  void SetBroadcastAddresses(QList<QHostAddress> addresses) { broadcast_ = std::move(addresses); }
  static QList<QHostAddress> DefaultBroadcastAddresses();

  // Sends one round of queries to `port`: by broadcast when `host` is empty,
  // else to that address or host name. Sessions not heard from for a while
  // leave the list.
  void Search(const QString& host, quint16 port);
  const QList<FoundSession>& Sessions() const { return sessions_; }
  void Forget();

  // The list changed.
  std::function<void()> OnSessionsChanged;

 private:
  bool EnsureSocket();
  void SendQuery(const QHostAddress& address, quint16 port);
  void ReadAnswers();
  void DropStale();
  void Changed();

  QUdpSocket* socket_ = nullptr;
  wire::Identity identity_{};
  QList<QHostAddress> broadcast_;
  QList<QHostAddress> ownAddresses_;  // of this machine, as of the last round
  QList<FoundSession> sessions_;
  QList<qint64> lastHeard_;  // of each session, on clock_
  QElapsedTimer clock_;
  int lookup_ = -1;  // the host name being looked up
};

}  // namespace bramblox
