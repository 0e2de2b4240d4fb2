/*
 * Carries frames over one TCP socket and decides when the connection is over. Bytes read go into
 * the frame reader, and each whole frame it yields goes to onFrame. A disconnect, a socket error,
 * an unreadable stream and a long silence all end in Lose, which closes the link and then calls
 * onLost. The closed_ flag guards both Close and Lose, so whichever end comes first is the one
 * that counts.
 */
#include "net/peer_link.h"

#include <QPointer>
#include <QTcpSocket>
#include <array>

namespace bramblox {

namespace {

// Qt keeps no more than this of the stream unread; the rest waits in the
// system until the frames before it are taken.
constexpr qint64 kReadBufferBytes = 4096;
// A closed link waits this long for its goodbye to leave.
constexpr int kClosingMs = 1000;

}  // namespace

PeerLink::PeerLink(QTcpSocket* socket, QObject* parent) : QObject(parent), socket_(socket) {
  socket_->setParent(this);
  socket_->setReadBufferSize(kReadBufferBytes);
  socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);  // a move is one small frame: no waiting
  connect(socket_, &QTcpSocket::readyRead, this, [this] { ReadAvailable(); });
  connect(socket_, &QTcpSocket::disconnected, this, [this] { Lose(); });
  // One failure can raise both this signal and disconnected; the second finds closed_ set and does
  // nothing.
  connect(socket_, &QTcpSocket::errorOccurred, this, [this] { Lose(); });

  keepAlive_.setInterval(kKeepAliveIntervalMs);
  connect(&keepAlive_, &QTimer::timeout, this, [this] { Send(wire::SimpleFrame(wire::FrameType::KeepAlive)); });
  keepAlive_.start();
  silence_.setSingleShot(true);
  silence_.setInterval(kSilenceLimitMs);
  connect(&silence_, &QTimer::timeout, this, [this] {
    // Set before Lose, so that the onLost handler can already ask WentSilent for the reason.
    wentSilent_ = true;
    Lose();
  });
  silence_.start();
  // Bytes that came with the connection, before these connections were made.
  if (socket_->bytesAvailable() > 0) QTimer::singleShot(0, this, [this] { ReadAvailable(); });
}

PeerLink::~PeerLink() {
  if (socket_->state() != QAbstractSocket::UnconnectedState) socket_->abort();
}

void PeerLink::Send(const wire::Frame& frame) {
  if (socket_->state() != QAbstractSocket::ConnectedState) return;
  const wire::Bytes bytes = wire::EncodeFrame(frame);
  socket_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  socket_->flush();
}

void PeerLink::Close(bool sayGoodbye) {
  if (closed_) return;
  if (sayGoodbye) Send(wire::SimpleFrame(wire::FrameType::Goodbye));
  closed_ = true;
  onFrame = nullptr;
  onLost = nullptr;
  keepAlive_.stop();
  silence_.stop();
  // A socket already unconnected will not signal disconnected again, so deletion is asked for
  // directly.
  if (socket_->state() == QAbstractSocket::UnconnectedState) {
    deleteLater();
    return;
  }
  connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
  // disconnectFromHost first lets written data leave, which a peer that does not read could delay
  // without end; the timer bounds that wait. Both paths may fire, as repeated deleteLater calls
  // delete the object once.
  QTimer::singleShot(kClosingMs, this, &QObject::deleteLater);
  socket_->disconnectFromHost();
}

void PeerLink::ReadAvailable() {
  // onFrame may close the link or delete it. The guarded pointer is tested before closed_, since
  // closed_ is itself a member of the link.
  QPointer<PeerLink> alive(this);
  std::array<char, kReadBufferBytes> piece{};
  while (alive && !closed_ && socket_->bytesAvailable() > 0) {
    const qint64 read = socket_->read(piece.data(), static_cast<qint64>(piece.size()));
    if (read <= 0) break;
    // Any bytes at all restart the silence timer, even a part of a frame.
    silence_.start();
    reader_.Append(wire::ByteView(reinterpret_cast<const std::uint8_t*>(piece.data()), static_cast<std::size_t>(read)));
    wire::Frame frame;
    // One piece may hold several frames, or the end of one and the start of the next, so the
    // reader is emptied before more is read.
    for (;;) {
      const wire::FrameReader::Status status = reader_.Next(frame);
      if (status == wire::FrameReader::Status::NeedMore) break;
      if (status == wire::FrameReader::Status::Broken) {
        Lose();
        return;
      }
      if (onFrame) onFrame(frame);
      if (!alive || closed_) return;
    }
  }
}

void PeerLink::Lose() {
  if (closed_) return;
  // Taken out first because Close clears onLost; called last, when the link is already closed.
  auto lost = std::move(onLost);
  Close(false);
  if (lost) lost();
}

}  // namespace bramblox
