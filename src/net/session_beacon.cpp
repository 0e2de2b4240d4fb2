#include "net/session_beacon.h"

#include <QUdpSocket>
#include <array>

namespace bramblox {

SessionBeacon::SessionBeacon(QObject* parent) : QObject(parent) {}

bool SessionBeacon::Start(quint16 port, const wire::Identity& identity, std::function<wire::SessionAnswer()> answer) {
  Stop();
  socket_ = new QUdpSocket(this);
  if (!socket_->bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
    Stop();
    return false;
  }
  identity_ = identity;
  answer_ = std::move(answer);
  connect(socket_, &QUdpSocket::readyRead, this, [this] { ReadQueries(); });
  return true;
}

void SessionBeacon::Stop() {
  delete socket_;
  socket_ = nullptr;
  answer_ = nullptr;
}

void SessionBeacon::ReadQueries() {
  // One byte more than a query, so that a longer datagram shows as such.
  std::array<char, wire::kQueryBytes + 1> buffer{};
  while (socket_ && socket_->hasPendingDatagrams()) {
    QHostAddress sender;
    quint16 senderPort = 0;
    const qint64 size =
        socket_->readDatagram(buffer.data(), static_cast<qint64>(buffer.size()), &sender, &senderPort);
    if (size <= 0 || senderPort == 0) continue;
    const wire::ByteView datagram(reinterpret_cast<const std::uint8_t*>(buffer.data()), static_cast<std::size_t>(size));
    if (!wire::IsQueryFor(datagram, identity_)) continue;
    const wire::Bytes reply = wire::EncodeAnswer(identity_, answer_());
    socket_->writeDatagram(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()), sender,
                           senderPort);
  }
}

}  // namespace bramblox
