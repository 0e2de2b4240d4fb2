#include "net/dxplay.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "net/net_texts.h"
#include "net/peer_link.h"
#include "net/session_beacon.h"
#include "net/wire/frames.h"

namespace bramblox {

namespace {

// Connections that have not yet said hello; a further one takes the place of
// the one that has waited longest, so one that never speaks keeps no real
// player out.
constexpr qsizetype kMaxJoining = 4;
// How long a joiner may take to say hello, and a host to answer a join.
constexpr int kHelloWaitMs = 5000;
// Events waiting to be handed to the game. They are handed over from the
// event loop as soon as it runs, also beneath a message box the game has
// open; a piece of the stream holds at most some 600 blocks. A peer that
// sends faster than the game takes them is not playing.
constexpr std::size_t kMaxWaitingEvents = 1024;

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsName(const QString& name) { return !name.isEmpty() && wire::IsPlainName(Utf8(name)); }

QString BadPlayerName() {
  return NetText::tr("Имя игрока не годится: оно пустое, слишком длинное или содержит управляющие знаки.");
}
QString BadSessionName() {
  return NetText::tr("Название сессии не годится: оно пустое, слишком длинное или содержит управляющие знаки.");
}
QString AlreadyOpen() { return NetText::tr("Сессия уже открыта."); }

QString ConnectFailure(const QTcpSocket& socket, const JoinTarget& target) {
  switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
      return NetText::tr("На компьютере %1 нет сессии этой игры на порту %2.")
          .arg(target.host, QString::number(target.port));
    case QAbstractSocket::HostNotFoundError:
      return NetText::tr("Компьютер %1 не найден.").arg(target.host);
    case QAbstractSocket::UnknownSocketError:  // still connecting when the wait ended
    case QAbstractSocket::SocketTimeoutError:
      return NetText::tr("Компьютер %1 не отвечает.").arg(target.host);
    default:
      return NetText::tr("Не удалось подключиться к компьютеру %1.").arg(target.host);
  }
}

QString RefusalText(wire::RefusalReason reason) {
  switch (reason) {
    case wire::RefusalReason::SessionFull:
      return NetText::tr("В этой сессии уже два игрока.");
    case wire::RefusalReason::OtherApplication:
      return NetText::tr("Эта сессия создана другой программой.");
    case wire::RefusalReason::OtherVersion:
      break;
  }
  return NetText::tr("Сессия создана другой версией игры.");
}

}  // namespace

// What the connection step may do: create or join, and list sessions.
class TDXPlay::Connector final : public SessionConnector {
 public:
  explicit Connector(TDXPlay& play) : play_(play) {}
  Failure CreateSession(const NewSession& session) override { return play_.Create(session); }
  void JoinSession(const JoinTarget& target, JoinEnded ended) override { play_.Join(target, std::move(ended)); }
  TSessionFinder& Finder() override { return play_.Finder(); }
  quint16 DiscoveryPort() const override { return play_.DiscoveryPort; }
  void Chosen(const OpenResult& result) override { play_.Chosen(result); }

 private:
  TDXPlay& play_;
};

TDXPlay::TDXPlay(QObject* parent)
    : QObject(parent),
      finder_(new TSessionFinder(this)),
      beacon_(new SessionBeacon(this)),
      connector_(std::make_unique<Connector>(*this)) {
  joinWait_.setSingleShot(true);
  connect(&joinWait_, &QTimer::timeout, this, [this] { JoinTimedOut(); });
}

TDXPlay::~TDXPlay() { CloseSession(); }

TSessionFinder& TDXPlay::Finder() {
  if (const auto identity = wire::ParseIdentity(Utf8(GUID))) finder_->SetIdentity(*identity);
  return *finder_;
}

quint16 TDXPlay::SessionPort() const { return server_ ? server_->serverPort() : 0; }

void TDXPlay::OpenSession(SessionChooser& chooser) {
  CloseSession();
  chooser_ = &chooser;
  const auto identity = wire::ParseIdentity(Utf8(GUID));
  if (!identity) {
    Chosen({OpenResult::Failed, NetText::tr("Неверный идентификатор программы: %1").arg(GUID)});
    return;
  }
  identity_ = *identity;
  finder_->SetIdentity(identity_);
  chooser.Choose(*connector_);
}

void TDXPlay::Chosen(const OpenResult& chosen) {
  if (!chooser_) return;
  chooser_ = nullptr;
  OpenResult result = chosen;
  if (result.kind != OpenResult::Opened || !open_) {
    // A session made in the dialog and then cancelled does not stay open, and
    // a chooser that claims success without a session has opened nothing.
    CloseSession();
    if (result.kind == OpenResult::Opened) result.kind = OpenResult::Cancelled;
  }
  // Told from the event loop, so that whoever chose is out of the way.
  ending_ = true;
  QTimer::singleShot(0, this, [this, result, opening = opening_] {
    if (ending_ && opening == opening_) EndOpening(result);
  });
}

void TDXPlay::EndOpening(const OpenResult& result) {
  ending_ = false;
  if (result.kind == OpenResult::Opened && OnAddPlayer) {
    const TDXPlayPlayer local = players_.front();
    auto handler = OnAddPlayer;
    handler(*this, local);
  }
  const quint64 opening = opening_;
  if (auto handler = OnOpenEnded) handler(*this, result);
  // What came while the session was opened, now that the game knows it is.
  if (opening == opening_ && !Opening()) DispatchEvents();
}

std::optional<QString> TDXPlay::Create(const NewSession& session) {
  if (open_) return AlreadyOpen();
  if (!IsName(session.sessionName)) return BadSessionName();
  if (!IsName(session.playerName)) return BadPlayerName();
  server_ = new QTcpServer(this);
  if (!server_->listen(QHostAddress::Any, session.port)) {
    delete server_;
    server_ = nullptr;
    return NetText::tr("Не удалось открыть порт %1 для новой игры: он занят или недоступен.").arg(session.port);
  }
  if (!beacon_->Start(DiscoveryPort, identity_, [this] { return Answer(); })) {
    delete server_;
    server_ = nullptr;
    return NetText::tr("Не удалось открыть порт %1 для поиска игры.").arg(DiscoveryPort);
  }
  // One connection at a time, taken after the program's other events: the
  // hello that came with a connection is read before the connections behind
  // it can push that one out of the waiting few.
  server_->setMaxPendingConnections(1);
  connect(server_, &QTcpServer::newConnection, this,
          [this] { QTimer::singleShot(0, server_, [this] { AcceptConnection(); }); });
  sessionName_ = session.sessionName;
  players_ = {{nextId_++, session.playerName, false}};
  host_ = true;
  open_ = true;
  return std::nullopt;
}

void TDXPlay::Join(const JoinTarget& target, SessionConnector::JoinEnded ended) {
  DropJoin();
  joinEnded_ = std::move(ended);
  joinTarget_ = target;
  if (open_) return EndJoin(AlreadyOpen());
  if (!IsName(target.playerName)) return EndJoin(BadPlayerName());

  joinSocket_ = new QTcpSocket(this);
  connect(joinSocket_, &QTcpSocket::connected, this, [this] { JoinConnected(); });
  connect(joinSocket_, &QTcpSocket::errorOccurred, this,
          [this] { EndJoin(ConnectFailure(*joinSocket_, joinTarget_)); });
  joinWait_.start(kHelloWaitMs);
  joinSocket_->connectToHost(target.host, target.port);
}

void TDXPlay::JoinConnected() {
  QTcpSocket* socket = std::exchange(joinSocket_, nullptr);
  disconnect(socket, nullptr, this, nullptr);
  joinLink_ = new PeerLink(socket, this);
  joinLink_->onFrame = [this](const wire::Frame& frame) {
    if (frame.type != wire::FrameType::KeepAlive) TakeAnswer(frame);
  };
  joinLink_->onLost = [this] {
    // The link's silence limit and the wait for the answer end at about the
    // same time: a host that said nothing at all does not answer, whichever
    // came first.
    const bool brokenOff = !joinLink_->WentSilent();
    joinLink_ = nullptr;  // closed already
    EndJoin(brokenOff ? NetText::tr("Компьютер %1 разорвал подключение.").arg(joinTarget_.host)
                      : NetText::tr("Компьютер %1 не отвечает.").arg(joinTarget_.host));
  };
  joinLink_->Send(wire::HelloFrame(identity_, Utf8(joinTarget_.playerName)));
  joinWait_.start(kHelloWaitMs);
}

void TDXPlay::JoinTimedOut() {
  if (joinSocket_) return EndJoin(ConnectFailure(*joinSocket_, joinTarget_));  // still connecting
  if (joinLink_) EndJoin(NetText::tr("Компьютер %1 не отвечает.").arg(joinTarget_.host));
}

void TDXPlay::TakeAnswer(const wire::Frame& answer) {
  QString failure;
  if (answer.type == wire::FrameType::Refusal) {
    failure = RefusalText(answer.reason);
  } else if (answer.type != wire::FrameType::Hello || answer.hello.version != wire::kProtocolVersion ||
             answer.hello.identity != identity_) {
    failure = answer.type == wire::FrameType::Hello && answer.hello.version != wire::kProtocolVersion
                  ? RefusalText(wire::RefusalReason::OtherVersion)
                  : NetText::tr("Компьютер %1 ответил не по правилам игры.").arg(joinTarget_.host);
  }
  if (!failure.isEmpty()) return EndJoin(failure);

  // In the session from here on; what comes after the answer in the same
  // read is the session's already, and waits for the opening to end.
  PeerLink* link = std::exchange(joinLink_, nullptr);
  remote_ = link;
  link->onFrame = [this](const wire::Frame& frame) { TakeFrame(frame); };
  link->onLost = [this] { LoseRemote(); };
  players_ = {{nextId_, joinTarget_.playerName, false}, {nextId_ + 1, FromUtf8(answer.hello.name), true}};
  nextId_ += 2;
  host_ = false;
  open_ = true;
  EndJoin(std::nullopt);
}

void TDXPlay::EndJoin(const SessionConnector::Failure& failure) {
  SessionConnector::JoinEnded ended = std::move(joinEnded_);
  DropJoin();
  if (!ended) return;
  QTimer::singleShot(0, this, [ended = std::move(ended), failure, join = join_, this] {
    if (join == join_) ended(failure);
  });
}

void TDXPlay::DropJoin() {
  ++join_;  // a report on its way is dropped
  joinWait_.stop();
  joinEnded_ = nullptr;
  if (QTcpSocket* socket = std::exchange(joinSocket_, nullptr)) {
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();  // perhaps inside one of its signals
  }
  if (PeerLink* link = std::exchange(joinLink_, nullptr)) link->Close(false);
}

void TDXPlay::AcceptConnection() {
  if (!server_ || !server_->hasPendingConnections()) return;
  QTcpSocket* socket = server_->nextPendingConnection();
  if (joining_.size() >= kMaxJoining) joining_.takeFirst()->Close(false);
  auto* link = new PeerLink(socket, this);
  joining_.append(link);
  link->onFrame = [this, link](const wire::Frame& frame) { TakeHello(link, frame); };
  link->onLost = [this, link] { joining_.removeOne(link); };
  QTimer::singleShot(kHelloWaitMs, link, [this, link] {
    if (joining_.removeOne(link)) link->Close(false);
  });
}

void TDXPlay::TakeHello(PeerLink* link, const wire::Frame& frame) {
  if (frame.type == wire::FrameType::KeepAlive) return;
  joining_.removeOne(link);
  if (frame.type != wire::FrameType::Hello) {
    link->Close(false);
    return;
  }
  std::optional<wire::RefusalReason> refusal;
  if (frame.hello.version != wire::kProtocolVersion) {
    refusal = wire::RefusalReason::OtherVersion;
  } else if (frame.hello.identity != identity_) {
    refusal = wire::RefusalReason::OtherApplication;
  } else if (remote_ || players_.size() >= MaxPlayers) {
    refusal = wire::RefusalReason::SessionFull;
  }
  if (refusal) {
    link->Send(wire::RefusalFrame(*refusal));
    link->Close(false);
    return;
  }
  link->Send(wire::HelloFrame(identity_, Utf8(players_.front().Name)));
  remote_ = link;
  link->onFrame = [this](const wire::Frame& next) { TakeFrame(next); };
  link->onLost = [this] { LoseRemote(); };
  const quint32 id = nextId_++;
  players_.append({id, FromUtf8(frame.hello.name), true});
  Queue({Event::Add, id, {}});
}

void TDXPlay::TakeFrame(const wire::Frame& frame) {
  switch (frame.type) {
    case wire::FrameType::KeepAlive:
      return;
    case wire::FrameType::Message: {
      const auto remote = std::find_if(players_.begin(), players_.end(), [](const auto& p) { return p.RemoteFlag; });
      if (remote == players_.end()) return;
      Queue(
          {Event::Message, remote->ID,
           QByteArray(reinterpret_cast<const char*>(frame.block.data()), static_cast<qsizetype>(frame.block.size()))});
      return;
    }
    case wire::FrameType::Goodbye:
    case wire::FrameType::Hello:  // a second hello or a refusal breaks the session's rules
    case wire::FrameType::Refusal:
      LoseRemote();
      return;
  }
}

void TDXPlay::LoseRemote() {
  if (!remote_) return;
  PeerLink* link = remote_;
  remote_ = nullptr;
  link->Close(false);
  for (const TDXPlayPlayer& player : players_) {
    if (player.RemoteFlag) Queue({Event::Delete, player.ID, {}});
  }
}

wire::SessionAnswer TDXPlay::Answer() const {
  wire::SessionAnswer answer;
  answer.port = SessionPort();
  answer.maxPlayers = MaxPlayers;
  answer.sessionName = Utf8(sessionName_);
  for (const TDXPlayPlayer& player : players_) answer.players.push_back(Utf8(player.Name));
  return answer;
}

SendResult TDXPlay::SendToAll(QByteArrayView block) {
  if (!open_) return SendResult::NoSession;
  const auto size = static_cast<std::size_t>(block.size());
  if (size < wire::kMinBlockBytes || size > wire::kMaxBlockBytes) return SendResult::Refused;
  if (remote_)
    remote_->Send(wire::MessageFrame(wire::ByteView(reinterpret_cast<const std::uint8_t*>(block.data()), size)));
  return SendResult::Sent;
}

void TDXPlay::CloseSession() {
  if (SessionChooser* chooser = std::exchange(chooser_, nullptr)) chooser->Abandon();
  ending_ = false;
  ++opening_;
  if (remote_) remote_->Close(true);
  remote_ = nullptr;
  Reset();
}

void TDXPlay::Reset() {
  DropJoin();
  for (PeerLink* link : std::as_const(joining_)) link->Close(false);
  joining_.clear();
  if (remote_) remote_->Close(false);
  remote_ = nullptr;
  delete server_;
  server_ = nullptr;
  beacon_->Stop();
  players_.clear();
  sessionName_.clear();
  open_ = false;
  host_ = false;
  events_.clear();
}

void TDXPlay::Queue(Event event) {
  if (event.kind == Event::Message && events_.size() >= kMaxWaitingEvents) {
    LoseRemote();
    return;
  }
  events_.push_back(std::move(event));
  QTimer::singleShot(0, this, [this] { DispatchEvents(); });
}

// In order, each from the event loop rather than from inside the read that
// brought it, so that a handler may close the session, and none before the
// end of the opening is told. When and whether an event is acted on is the
// game's to decide. A session closed inside a handler has dropped what was
// left.
void TDXPlay::DispatchEvents() {
  while (!events_.empty() && !Opening()) {
    const Event event = std::move(events_.front());
    events_.pop_front();
    Deliver(event);
  }
}

void TDXPlay::Deliver(const Event& event) {
  const auto found =
      std::find_if(players_.begin(), players_.end(), [&](const auto& p) { return p.ID == event.player; });
  if (found == players_.end()) return;
  const TDXPlayPlayer player = *found;
  switch (event.kind) {
    case Event::Add:
      if (auto handler = OnAddPlayer) handler(*this, player);
      return;
    case Event::Message:
      if (auto handler = OnMessage) handler(*this, player, QByteArrayView(event.data));
      return;
    case Event::Delete:
      if (auto handler = OnDeletePlayer) handler(*this, player);
      // A handler that closed the session has forgotten the player already.
      if (std::none_of(players_.begin(), players_.end(), [&](const auto& p) { return p.ID == player.ID; })) return;
      players_.removeIf([&](const TDXPlayPlayer& p) { return p.ID == player.ID; });
      // The host is gone, and with it the session.
      if (!host_) Reset();
      return;
  }
}

}  // namespace bramblox
