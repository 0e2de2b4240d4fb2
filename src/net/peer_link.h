#pragma once
// One TCP connection of a session, spoken in frames. It reads whole checked
// frames, keeps the connection alive while nothing else is said, and reports
// the connection lost when the stream breaks, the peer closes it, or the
// peer stays silent too long: a machine that vanished sends nothing at all.

#include <QObject>
#include <QTimer>
#include <functional>

#include "net/wire/frames.h"

class QTcpSocket;

namespace bramblox {

inline constexpr int kKeepAliveIntervalMs = 1000;
inline constexpr int kSilenceLimitMs = 5000;

class PeerLink : public QObject {
 public:
  // Takes the connected socket over.
  PeerLink(QTcpSocket* socket, QObject* parent);
  ~PeerLink() override;

  // Called for every frame read; the link may be closed from inside.
  std::function<void(const wire::Frame&)> onFrame;
  // Called once when the connection is lost; never after Close.
  std::function<void()> onLost;

  // Written out before it returns, as far as the system takes it.
  void Send(const wire::Frame& frame);
  // Ends the link without any further call: a goodbye first when asked,
  // then the connection is closed and the link deletes itself.
  void Close(bool sayGoodbye);
  bool Closed() const { return closed_; }
  // Lost because nothing at all came for kSilenceLimitMs.
  bool WentSilent() const { return wentSilent_; }

 private:
  void ReadAvailable();
  void Lose();

  QTcpSocket* socket_;
  wire::FrameReader reader_;
  QTimer keepAlive_;
  QTimer silence_;
  bool closed_ = false;
  bool wentSilent_ = false;
};

}  // namespace bramblox
