#include "net/dxplay_peer.h"

#include "net/dxplay.h"
#include "net/wire/move_message.h"

namespace bramblox {

bool TDXPlayPeer::SessionOpen() const { return play_.OpenFlag(); }

void TDXPlayPeer::SendMove(int column, int row) {
  const wire::TMoveMessage message = wire::BuildMoveMessage(column, row);
  play_.SendToAll(QByteArrayView(reinterpret_cast<const char*>(message.data()), static_cast<qsizetype>(message.size())));
}

void TDXPlayPeer::CloseSession() { play_.CloseSession(); }

}  // namespace bramblox
