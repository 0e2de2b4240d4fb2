#pragma once
// The game's network session: at most two players, one of whom created the
// session and is its host, the other joined it. Moves travel as blocks to
// all other players; players joining and leaving are events. Everything,
// events included, happens on the thread that made the object, the main one.

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "net/session_chooser.h"
#include "net/session_finder.h"
#include "net/wire/discovery_datagrams.h"
#include "net/wire/frames.h"

class QTcpServer;
class QTcpSocket;

namespace bramblox {

class PeerLink;
class SessionBeacon;

struct TDXPlayPlayer {
  quint32 ID = 0;
  QString Name;  // as typed on that player's machine
  bool RemoteFlag = false;
};

enum class SendResult : std::uint8_t {
  Sent,       // handed to the connection (a failed send is not reported)
  NoSession,  // nothing open, nothing sent
  Refused,    // a block under 4 or over 256 bytes
};

class TDXPlay : public QObject {
 public:
  static constexpr int MaxPlayers = 2;
  // The application identity: sessions carry it, and only sessions that
  // carry it are found or joined.
  QString GUID = QStringLiteral("{50004010-0200-0700-00D0-000000001010}");
  // Where a hosted session answers discovery queries, and where the
  // connection step sends them unless told another port. Every host on one
  // machine shares it.
  quint16 DiscoveryPort = wire::kDefaultPort;

  explicit TDXPlay(QObject* parent = nullptr);
  ~TDXPlay() override;

  // Closes an open session (or gives up one being opened), then starts the
  // connection step and returns. Its end is raised by OnOpenEnded, from the
  // event loop; until then the session's other events wait. The chooser
  // is used until the step ends or the session is closed.
  void OpenSession(SessionChooser& chooser);
  // The connection step, or the report of its end, is under way.
  bool Opening() const { return chooser_ != nullptr || ending_; }
  // Leaves the session, or gives up the one being opened: the other side is
  // told; no event here. Allowed from inside the events.
  void CloseSession();
  // To every other player.
  SendResult SendToAll(QByteArrayView block);

  const QList<TDXPlayPlayer>& PlayerList() const { return players_; }
  bool HostFlag() const { return host_; }
  bool OpenFlag() const { return open_; }
  // The TCP port the hosted session listens on; 0 on a joining side.
  quint16 SessionPort() const;
  // Finds sessions for the connection step, and for anyone who asks.
  TSessionFinder& Finder();

  // The connection step is over. Opened: PlayerList()[0] is the local player
  // and OnAddPlayer has just been raised for it, with HostFlag already set.
  // Cancelled or Failed (with the reason to show: refused, broken off, no
  // answer in time): no session is open.
  std::function<void(TDXPlay& sender, const OpenResult& result)> OnOpenEnded;
  // Once for the local player as the session opens; once for every player
  // who joins later.
  std::function<void(TDXPlay& sender, const TDXPlayPlayer& player)> OnAddPlayer;
  // A remote player left, or went silent; still in PlayerList during the
  // event. When the host leaves, the joining side's session closes after it.
  std::function<void(TDXPlay& sender, const TDXPlayPlayer& player)> OnDeletePlayer;
  // A block of at least 4 bytes from another player; `data` lives during the
  // event only.
  std::function<void(TDXPlay& sender, const TDXPlayPlayer& from, QByteArrayView data)> OnMessage;

 private:
  class Connector;
  struct Event {
    enum Kind : std::uint8_t { Add, Delete, Message } kind;
    quint32 player;
    QByteArray data;
  };

  std::optional<QString> Create(const NewSession& session);
  // Joining, step by step: connecting, the hello sent, the host's answer.
  void Join(const JoinTarget& target, SessionConnector::JoinEnded ended);
  void JoinConnected();
  void TakeAnswer(const wire::Frame& answer);
  void JoinTimedOut();
  // The join is over: the attempt given up, `ended` told from the event loop.
  void EndJoin(const SessionConnector::Failure& failure);
  void DropJoin();
  void Chosen(const OpenResult& result);
  void EndOpening(const OpenResult& result);
  void AcceptConnection();
  void TakeHello(PeerLink* link, const wire::Frame& frame);
  void TakeFrame(const wire::Frame& frame);
  void LoseRemote();
  wire::SessionAnswer Answer() const;

  void Queue(Event event);
  void DispatchEvents();
  void Deliver(const Event& event);
  // Forgets the session and any event not yet delivered.
  void Reset();

  wire::Identity identity_{};
  TSessionFinder* finder_;
  SessionBeacon* beacon_;
  QTcpServer* server_ = nullptr;
  QList<PeerLink*> joining_;  // connected, hello not yet checked
  PeerLink* remote_ = nullptr;
  QList<TDXPlayPlayer> players_;
  QString sessionName_;
  quint32 nextId_ = 1;
  bool open_ = false;
  bool host_ = false;

  std::deque<Event> events_;

  // The connection step: its chooser until it has chosen, then the report
  // of its end on its way; each opening is numbered, so that a report of
  // one given up is dropped.
  std::unique_ptr<Connector> connector_;
  SessionChooser* chooser_ = nullptr;
  bool ending_ = false;
  quint64 opening_ = 0;
  // A join under way: the socket while it connects, then the link while the
  // host's answer is awaited, within kHelloWaitMs each.
  QTcpSocket* joinSocket_ = nullptr;
  PeerLink* joinLink_ = nullptr;
  QTimer joinWait_;
  JoinTarget joinTarget_;
  SessionConnector::JoinEnded joinEnded_;
  quint64 join_ = 0;
};

}  // namespace bramblox
