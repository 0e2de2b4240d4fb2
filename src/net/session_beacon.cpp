/*
 * Answers discovery queries over UDP for one host and shares them with other hosts on the same
 * machine. ReadQueries sorts each datagram: a direct query is answered, and also passed on when it
 * was sent to one address of this machine; a forwarded query is answered to the asker it names.
 * Two sockets are used, one listening on the shared discovery port and one, on a port of its own,
 * only for sending forwarded queries. Start creates both and Stop deletes both.
 */
#include "net/session_beacon.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace bramblox {

namespace {

QHostAddress LoopbackBroadcast() { return QHostAddress(QStringLiteral("127.255.255.255")); }

// A query sent to one of this machine's own addresses, as against a
// broadcast, reached only the host that took the discovery port last.
bool SentToThisMachineAlone(const QHostAddress& destination) {
  if (destination.protocol() != QAbstractSocket::IPv4Protocol) return false;  // not known: as before
  if (destination.isLoopback()) return destination != LoopbackBroadcast();
  return QNetworkInterface::allAddresses().contains(destination);
}

}  // namespace

SessionBeacon::SessionBeacon(QObject* parent) : QObject(parent) {}

bool SessionBeacon::Start(quint16 port, const wire::Identity& identity, std::function<wire::SessionAnswer()> answer) {
  // A second Start replaces the sockets of the first.
  Stop();
  socket_ = new QUdpSocket(this);
  passer_ = new QUdpSocket(this);
  // The passer binds to loopback on any free port: receivers then see a loopback sender, and this
  // beacon can tell its own forwarded queries by that port.
  if (!socket_->bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) ||
      !passer_->bind(QHostAddress::LocalHost, 0)) {
    // If either bind fails both sockets go, so the beacon is never left half started.
    Stop();
    return false;
  }
  port_ = port;
  identity_ = identity;
  answer_ = std::move(answer);
  connect(socket_, &QUdpSocket::readyRead, this, [this] { ReadQueries(); });
  return true;
}

void SessionBeacon::Stop() {
  delete socket_;
  socket_ = nullptr;
  delete passer_;
  passer_ = nullptr;
  answer_ = nullptr;
}

void SessionBeacon::ReadQueries() {
  while (socket_ && socket_->hasPendingDatagrams()) {
    // One byte more than the longest query, so that a longer datagram shows as such.
    const QNetworkDatagram datagram = socket_->receiveDatagram(wire::kForwardedQueryBytes + 1);
    const QHostAddress sender = datagram.senderAddress();
    const int senderPort = datagram.senderPort();
    // Without a sender's port there is nowhere to reply, and both the listening socket and the
    // forwarded form hold IPv4 addresses only.
    if (senderPort <= 0 || sender.protocol() != QAbstractSocket::IPv4Protocol) continue;
    const QByteArray data = datagram.data();
    const wire::ByteView bytes(reinterpret_cast<const std::uint8_t*>(data.data()),
                               static_cast<std::size_t>(data.size()));
    if (wire::IsQueryFor(bytes, identity_)) {
      AnswerTo(sender, static_cast<quint16>(senderPort));
      if (SentToThisMachineAlone(datagram.destinationAddress())) PassOn(sender, static_cast<quint16>(senderPort));
      continue;
    }
    // Only a host on this machine passes a query on, and this one's own has
    // been answered already.
    const bool fromAnotherHostHere = sender.isLoopback() && !(passer_ && senderPort == passer_->localPort());
    // A forwarded query is answered but never passed on again, so it cannot circle among the
    // hosts.
    if (!fromAnotherHostHere) continue;
    if (const auto asker = wire::ParseForwardedQuery(bytes, identity_)) {
      const auto& a = asker->address;
      // Joins the four bytes with the first one highest, as QHostAddress expects: {192, 168, 1,
      // 20} becomes 0xC0A80114. The reply goes from this host straight to the asker.
      AnswerTo(QHostAddress(quint32{a[0]} << 24 | quint32{a[1]} << 16 | quint32{a[2]} << 8 | a[3]), asker->port);
    }
  }
}

void SessionBeacon::AnswerTo(const QHostAddress& address, quint16 port) {
  // The callback is asked anew for each reply, so the answer shows the session as it is at that
  // moment.
  const wire::Bytes reply = wire::EncodeAnswer(identity_, answer_());
  socket_->writeDatagram(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()), address, port);
}

void SessionBeacon::PassOn(const QHostAddress& asker, quint16 askerPort) {
  const quint32 address = asker.toIPv4Address();
  const wire::Asker named{{static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
                           static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)},
                          askerPort};
  const wire::Bytes forwarded = wire::EncodeForwardedQuery(identity_, named);
  // Sent to the port this beacon listens on too, so its own copy comes back and is skipped in
  // ReadQueries.
  passer_->writeDatagram(reinterpret_cast<const char*>(forwarded.data()), static_cast<qint64>(forwarded.size()),
                         LoopbackBroadcast(), port_);
}

}  // namespace bramblox
