/*
 * Stands between the game controller and a TDXPlay session and translates in both directions.
 * Calls from the controller go straight to the session object, with Qt strings and lists turned
 * into standard types and a move packed into a block of bytes. The handlers that
 * ConnectSessionEvents installs carry the session's events the other way, as controller calls. The
 * peer holds only references, so the session and the chooser must outlive it.
 */
#include "net/dxplay_peer.h"

#include "core/game/game_controller.h"
#include "net/dxplay.h"
#include "net/wire/move_message.h"

namespace bramblox {

SessionOpening Opening(const OpenResult& result) {
  switch (result.kind) {
    case OpenResult::Opened:
      return {SessionOpening::Outcome::Opened, {}};
    case OpenResult::Failed:
      return {SessionOpening::Outcome::Failed, result.message.toStdString()};
    // Shares the final return, which also answers for a value outside the enum.
    case OpenResult::Cancelled:
      break;
  }
  return {SessionOpening::Outcome::Cancelled, {}};
}

void TDXPlayPeer::OpenSession() { play_.OpenSession(chooser_); }

bool TDXPlayPeer::SessionOpen() const { return play_.OpenFlag(); }

int TDXPlayPeer::PlayerCount() const { return static_cast<int>(play_.PlayerList().size()); }

bool TDXPlayPeer::HostFlag() const { return play_.HostFlag(); }

// An index outside the list, negative or past the end, gives an empty name.
std::string TDXPlayPeer::PlayerName(int index) const {
  const QList<TDXPlayPlayer>& players = play_.PlayerList();
  return index >= 0 && index < players.size() ? players[index].Name.toStdString() : std::string();
}

void TDXPlayPeer::SendMove(int column, int row) {
  const wire::TMoveMessage message = wire::BuildMoveMessage(column, row);
  play_.SendToAll(
      QByteArrayView(reinterpret_cast<const char*>(message.data()), static_cast<qsizetype>(message.size())));
}

void TDXPlayPeer::CloseSession() { play_.CloseSession(); }

void ConnectSessionEvents(TDXPlay& play, GameController& game) {
  // The handlers keep a reference to the game, so it must live as long as they can still be
  // called.
  play.OnOpenEnded = [&game](TDXPlay&, const OpenResult& result) { game.SessionOpeningEnded(Opening(result)); };
  play.OnAddPlayer = [&game](TDXPlay&, const TDXPlayPlayer& player) {
    game.PeerJoined(player.Name.toStdString(), player.RemoteFlag);
  };
  play.OnDeletePlayer = [&game](TDXPlay&, const TDXPlayPlayer& player) { game.PeerLeft(player.Name.toStdString()); };
  play.OnMessage = [&game](TDXPlay&, const TDXPlayPlayer&, QByteArrayView data) {
    const wire::ByteView bytes(reinterpret_cast<const std::uint8_t*>(data.data()),
                               static_cast<std::size_t>(data.size()));
    // A block that does not parse is dropped here without a word to the game.
    if (const std::optional<wire::ReceivedMove> move = wire::ReadMoveMessage(bytes)) {
      game.PeerMoved(move->column, move->row);
    }
  };
}

}  // namespace bramblox
