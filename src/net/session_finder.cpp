/*
 * Keeps a list of the sessions that answered lately. Each Search drops old entries and sends one
 * round of queries; the answers come later through the event loop to ReadAnswers, which adds or
 * updates entries. No round repeats by itself, so the caller must go on calling Search to keep the
 * list fresh. sessions_ and lastHeard_ run in parallel by index and must be changed together.
 */
#include "net/session_finder.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <array>

#include "net/wire/discovery_datagrams.h"

namespace bramblox {

namespace {

// A host answers each round; one missing from three rounds has gone.
constexpr qint64 kForgetAfterMs = 3000;
// More answers than any network of players gives are not listed.
constexpr qsizetype kMaxSessions = 64;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TSessionFinder::TSessionFinder(QObject* parent) : QObject(parent), broadcast_(DefaultBroadcastAddresses()) {
  clock_.start();
}

QList<QHostAddress> TSessionFinder::DefaultBroadcastAddresses() {
  QList<QHostAddress> addresses{QHostAddress(QHostAddress::Broadcast), QHostAddress(QStringLiteral("127.255.255.255"))};
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    if (!interface.flags().testFlag(QNetworkInterface::IsUp) ||
        !interface.flags().testFlag(QNetworkInterface::CanBroadcast)) {
      continue;
    }
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      // Interfaces on the same subnet share a broadcast address; the test keeps it from being
      // queried twice in a round.
      if (!entry.broadcast().isNull() && !addresses.contains(entry.broadcast())) addresses.append(entry.broadcast());
    }
  }
  return addresses;
}

void TSessionFinder::SetIdentity(const wire::Identity& identity) {
  if (identity == identity_) return;
  identity_ = identity;
  // The listed sessions answered to the former identity, so they no longer belong here.
  Forget();
}

void TSessionFinder::Forget() {
  if (sessions_.isEmpty()) return;
  sessions_.clear();
  lastHeard_.clear();
  Changed();
}

// The socket is made at the first search, on any free port. After a failed bind socket_ is null
// again, so the next search makes another attempt.
bool TSessionFinder::EnsureSocket() {
  if (socket_) return true;
  socket_ = new QUdpSocket(this);
  if (!socket_->bind(QHostAddress::AnyIPv4, 0)) {
    delete socket_;
    socket_ = nullptr;
    return false;
  }
  connect(socket_, &QUdpSocket::readyRead, this, [this] { ReadAnswers(); });
  return true;
}

void TSessionFinder::Search(const QString& host, quint16 port) {
  DropStale();
  if (!EnsureSocket()) return;
  // Read anew each round, since the machine's addresses can change while the game runs.
  ownAddresses_ = QNetworkInterface::allAddresses();
  const QString name = host.trimmed();
  if (name.isEmpty()) {
    for (const QHostAddress& address : broadcast_) SendQuery(address, port);
    return;
  }
  // Text that is not an address gives a null QHostAddress; only then is a name lookup needed.
  const QHostAddress literal(name);
  if (!literal.isNull()) {
    SendQuery(literal, port);
    return;
  }
  // A lookup still running is for an earlier round, and its late result would send a query nobody
  // waits for.
  if (lookup_ >= 0) QHostInfo::abortHostLookup(lookup_);
  lookup_ = QHostInfo::lookupHost(name, this, [this, port](const QHostInfo& info) {
    lookup_ = -1;
    for (const QHostAddress& address : info.addresses()) {
      // The socket is bound to IPv4, so the first IPv4 address of the host is used and the rest
      // are ignored. A name without one sends nothing.
      if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        SendQuery(address, port);
        return;
      }
    }
  });
}

void TSessionFinder::SendQuery(const QHostAddress& address, quint16 port) {
  const wire::Bytes query = wire::EncodeQuery(identity_);
  socket_->writeDatagram(reinterpret_cast<const char*>(query.data()), static_cast<qint64>(query.size()), address, port);
}

void TSessionFinder::ReadAnswers() {
  // One byte more than the longest answer: a datagram that is too long then reads as too long and
  // ParseAnswer refuses it, instead of being cut to a length that passes.
  std::array<char, wire::kMaxAnswerBytes + 1> buffer{};
  bool changed = false;
  while (socket_->hasPendingDatagrams()) {
    QHostAddress sender;
    const qint64 size = socket_->readDatagram(buffer.data(), static_cast<qint64>(buffer.size()), &sender);
    if (size <= 0) continue;
    const auto answer = wire::ParseAnswer(
        wire::ByteView(reinterpret_cast<const std::uint8_t*>(buffer.data()), static_cast<std::size_t>(size)),
        identity_);
    if (!answer) continue;
    // A host on this machine answers the broadcast of every interface; it
    // is listed once, at loopback.
    if (ownAddresses_.contains(sender)) sender = QHostAddress(QHostAddress::LocalHost);
    FoundSession found{sender, answer->port, FromUtf8(answer->sessionName), {}, answer->maxPlayers};
    for (const std::string& player : answer->players) found.players.append(FromUtf8(player));
    // A session is known by address and port together, so two hosts on this machine, both listed
    // at loopback, stay apart by their ports.
    qsizetype at = 0;
    while (at < sessions_.size() && !(sessions_[at].address == sender && sessions_[at].port == found.port)) ++at;
    if (at == sessions_.size()) {
      // A full list takes no new session, but the loop goes on, so those already listed are still
      // refreshed.
      if (at == kMaxSessions) continue;
      sessions_.append(found);
      lastHeard_.append(clock_.elapsed());
      changed = true;
      continue;
    }
    // The time is renewed even when the content is the same, which keeps the entry from going
    // stale without announcing a change.
    lastHeard_[at] = clock_.elapsed();
    FoundSession& known = sessions_[at];
    if (known.sessionName != found.sessionName || known.players != found.players ||
        known.maxPlayers != found.maxPlayers) {
      known = found;
      changed = true;
    }
  }
  // Announced once for the whole batch of datagrams, after both lists are in step.
  if (changed) Changed();
}

void TSessionFinder::DropStale() {
  bool changed = false;
  // Goes from the end, so that a removal does not shift the entries still to be looked at.
  for (qsizetype at = sessions_.size() - 1; at >= 0; --at) {
    // An entry heard at 1000 ms is kept at 4000, when exactly 3000 have passed, and dropped at
    // 4001.
    if (clock_.elapsed() - lastHeard_[at] > kForgetAfterMs) {
      sessions_.removeAt(at);
      lastHeard_.removeAt(at);
      changed = true;
    }
  }
  if (changed) Changed();
}

void TSessionFinder::Changed() {
  if (OnSessionsChanged) {
    // A copy is called, so the handler may replace OnSessionsChanged without destroying the
    // function that is running.
    auto handler = OnSessionsChanged;
    handler();
  }
}

}  // namespace bramblox
