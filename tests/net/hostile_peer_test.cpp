// Peers that break the protocol, seen from a hosted session through raw
// sockets: each bad connection is closed or each bad datagram dropped, and
// the session goes on serving a real player.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <atomic>
#include <deque>
#include <thread>

#include "net/peer_link.h"
#include "net/wire/discovery_datagrams.h"
#include "net/wire/frames.h"
#include "session_fixture.h"

namespace bramblox::testing {
namespace {

const wire::Identity kIdentity = *wire::ParseIdentity("{50004010-0200-0700-00D0-000000001010}");

QByteArray Bytes(const wire::Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
QByteArray Raw(std::initializer_list<int> bytes) {
  QByteArray out;
  for (const int b : bytes) out.append(static_cast<char>(b));
  return out;
}
QByteArray Frame(const wire::Frame& frame) { return Bytes(wire::EncodeFrame(frame)); }
// A body behind its right length.
QByteArray Framed(const QByteArray& body) {
  return Raw({static_cast<int>(body.size() & 0xFF), static_cast<int>(body.size() >> 8)}) + body;
}
QByteArray GoodHello(const std::string& name = "Злоумышленник") { return Frame(wire::HelloFrame(kIdentity, name)); }
// A hello whose name bytes are given as they stand.
QByteArray HelloNamed(const QByteArray& name) {
  QByteArray body = Raw({1, 1, 0});
  body.append(reinterpret_cast<const char*>(kIdentity.data()), 16);
  body.append(static_cast<char>(name.size()));
  body.append(name);
  return Framed(body);
}

class RawPeer {
 public:
  explicit RawPeer(quint16 port) {
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket.waitForConnected(5000));
  }
  void Send(const QByteArray& bytes) {
    socket.write(bytes);
    socket.flush();
  }
  bool ClosedByHost(int timeoutMs = 10000) {
    return WaitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
  }
  // Everything the host sent so far, read as frames; none when the stream
  // is not well-formed.
  std::optional<std::vector<wire::Frame>> Frames() {
    received.append(socket.readAll());
    wire::FrameReader reader;
    reader.Append(wire::ByteView(reinterpret_cast<const std::uint8_t*>(received.data()),
                                 static_cast<std::size_t>(received.size())));
    std::vector<wire::Frame> frames;
    wire::Frame frame;
    for (;;) {
      const auto status = reader.Next(frame);
      if (status == wire::FrameReader::Status::Broken) return std::nullopt;
      if (status == wire::FrameReader::Status::NeedMore) return frames;
      frames.push_back(frame);
    }
  }

  QTcpSocket socket;
  QByteArray received;
};

class HostilePeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Host(host.play, QStringLiteral("Партия"), QStringLiteral("Маша")).kind, OpenResult::Opened);
    port = host.play.SessionPort();
  }
  // A real player can still join and play, and nobody else was ever added.
  void ExpectSessionServesAPlayer() {
    EXPECT_EQ(host.play.PlayerList().size(), 1);
    LoopbackPlay guest{discovery};
    ASSERT_EQ(Join(guest.play, port, QStringLiteral("Петя")).kind, OpenResult::Opened);
    guest.play.SendToAll(Raw({0, 0, 0, 0, 5, 3}));
    ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Message) == 1; }));
    EXPECT_EQ(host.log.events.back().player.Name, QStringLiteral("Петя"));
  }

  const quint16 discovery = FreePort();
  LoopbackPlay host{discovery};
  quint16 port = 0;
};

struct BadStream {
  const char* what;
  QByteArray bytes;
};

TEST_F(HostilePeerTest, BadFirstFramesCloseTheConnection) {
  const QByteArray longName(61, 'a');
  const BadStream cases[] = {
      {"zero length", Raw({0, 0})},
      {"longer than any frame", Raw({0x02, 0x01}) + QByteArray(258, 'x')},
      {"largest length", Raw({0xFF, 0xFF}) + QByteArray(4096, 'x')},
      {"unknown type", Raw({1, 0, 9})},
      {"type zero", Raw({1, 0, 0})},
      {"message before hello", Frame(wire::MessageFrame(wire::Bytes(16, 0)))},
      {"goodbye before hello", Frame(wire::SimpleFrame(wire::FrameType::Goodbye))},
      {"refusal from a joiner", Frame(wire::RefusalFrame(wire::RefusalReason::SessionFull))},
      {"hello cut short", Framed(GoodHello().mid(2).chopped(3))},
      {"hello with a byte too many",
       [] {
         QByteArray hello = GoodHello();
         hello[0] = static_cast<char>(hello[0] + 1);
         return hello + Raw({0});
       }()},
      {"name longer than allowed", HelloNamed(longName)},
      {"name not UTF-8", HelloNamed(Raw({0xD0, 0x28}))},
      {"overlong UTF-8", HelloNamed(Raw({0xC0, 0xAF}))},
      {"control character in name", HelloNamed("a\nb")},
      {"escape sequence in name", HelloNamed("\x1b[31m")},
      {"right-to-left override in name", HelloNamed("\xE2\x80\xAE"
                                                    "ааМ")},
      {"line separator in name", HelloNamed("a\xE2\x80\xA8"
                                            "b")},
  };
  for (const BadStream& bad : cases) {
    SCOPED_TRACE(bad.what);
    RawPeer peer(port);
    peer.Send(bad.bytes);
    EXPECT_TRUE(peer.ClosedByHost());
    const auto frames = peer.Frames();
    ASSERT_TRUE(frames.has_value());
    for (const wire::Frame& frame : *frames) EXPECT_NE(frame.type, wire::FrameType::Hello);
  }
  EXPECT_EQ(host.log.events.size(), 1u);
  ExpectSessionServesAPlayer();
}

TEST_F(HostilePeerTest, OtherProtocolVersionIsRefusedByReason) {
  RawPeer peer(port);
  peer.Send(Raw({3, 0, 1, 2, 0}));  // a hello of version 2, whatever its layout
  EXPECT_TRUE(peer.ClosedByHost());
  const auto frames = peer.Frames();
  ASSERT_TRUE(frames.has_value());
  ASSERT_EQ(frames->size(), 1u);
  EXPECT_EQ((*frames)[0].type, wire::FrameType::Refusal);
  EXPECT_EQ((*frames)[0].reason, wire::RefusalReason::OtherVersion);
  ExpectSessionServesAPlayer();
}

TEST_F(HostilePeerTest, ConnectionThatNeverSaysHelloIsClosed) {
  RawPeer peer(port);
  // Keep-alives keep it from being silent, but they are no hello.
  for (int i = 0; i < 7 && peer.socket.state() == QAbstractSocket::ConnectedState; ++i) {
    peer.Send(Frame(wire::SimpleFrame(wire::FrameType::KeepAlive)));
    RunFor(kKeepAliveIntervalMs);
  }
  EXPECT_TRUE(peer.ClosedByHost(1000));
  ExpectSessionServesAPlayer();
}

TEST_F(HostilePeerTest, NewConnectionsPushTheLongestWaitingOut) {
  std::vector<std::unique_ptr<RawPeer>> waiting;
  for (int i = 0; i < 12; ++i) waiting.push_back(std::make_unique<RawPeer>(port));
  const auto closed = [&](std::size_t i) { return waiting[i]->socket.state() == QAbstractSocket::UnconnectedState; };
  EXPECT_TRUE(WaitUntil(
      [&] {
        for (std::size_t i = 0; i < 8; ++i) {
          if (!closed(i)) return false;
        }
        return true;
      },
      3000));
  RunFor(100);
  for (std::size_t i = 8; i < waiting.size(); ++i) EXPECT_FALSE(closed(i)) << "connection " << i;
  // The newest of them is still heard.
  waiting.back()->Send(GoodHello());
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Add) == 2; }));
}

// Strangers on threads of their own, with blocking sockets, so that they go
// on while the host's side runs its events or sits in a handler.
class Strangers {
 public:
  explicit Strangers(std::function<void(std::atomic<bool>& stop)> work)
      : thread_([this, work = std::move(work)] {
          work(stop_);
          done_ = true;
        }) {}
  ~Strangers() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool Done() const { return done_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// One stranger connects every 2 ms and never says a word, keeping the
// connections open until the host closes them.
void Squat(quint16 port, std::atomic<bool>& stop) {
  std::deque<std::unique_ptr<QTcpSocket>> held;
  for (int i = 0; i < 10000 && !stop; ++i) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    socket->waitForConnected(1000);
    held.push_back(std::move(socket));
    while (held.size() > 64) held.pop_front();  // the stranger's own limit on open files
    QThread::usleep(2000);
  }
}

TEST_F(HostilePeerTest, SquatterReconnectingEveryFewMillisecondsKeepsNoPlayerOut) {
  Strangers squatter([this](std::atomic<bool>& stop) { Squat(port, stop); });
  RunFor(200);  // every waiting place is his
  for (int join = 0; join < 5; ++join) {
    SCOPED_TRACE(join);
    LoopbackPlay guest{discovery};
    const OpenResult joined = Join(guest.play, port, QStringLiteral("Петя"));
    ASSERT_EQ(joined.kind, OpenResult::Opened) << joined.message.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Add) == static_cast<std::size_t>(join) + 2; }));
    guest.play.CloseSession();
    ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Delete) == static_cast<std::size_t>(join) + 1; }));
  }
  EXPECT_FALSE(squatter.Done()) << "the squatter stopped before the joins were done";
}

// Strangers who connect, say hello and goodbye, one after another, as fast
// as they can.
void Churn(quint16 port, int count, std::atomic<bool>& stop) {
  const QByteArray hello = GoodHello();
  const QByteArray goodbye = Frame(wire::SimpleFrame(wire::FrameType::Goodbye));
  for (int i = 0; i < count && !stop; ++i) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(1000)) continue;
    socket.write(hello + goodbye);
    socket.waitForBytesWritten(1000);
    socket.waitForDisconnected(1000);  // the host's answer, then its close
  }
}

TEST_F(HostilePeerTest, ChurnOfStrangersIsHandedOverAsItComes) {
  // While the game is busy with the first stranger's arrival (a message
  // box), a stream of others comes and goes. Each event reaches the game
  // beneath the box as it comes, so nothing piles up; the game decides what
  // each is worth.
  std::unique_ptr<Strangers> churn;
  bool busy = false;
  host.play.OnAddPlayer = [&](TDXPlay& sender, const TDXPlayPlayer& player) {
    host.log.events.push_back({SeenEvent::Add, player, {}, sender.HostFlag(), sender.PlayerList().size()});
    if (!player.RemoteFlag || busy) return;
    busy = true;
    churn = std::make_unique<Strangers>([this](std::atomic<bool>& stop) { Churn(port, 300, stop); });
    EXPECT_TRUE(WaitUntil([&] { return churn->Done(); }, 60000));
  };
  {
    RawPeer first(port);
    first.Send(GoodHello() + Frame(wire::SimpleFrame(wire::FrameType::Goodbye)));
    ASSERT_TRUE(WaitUntil([&] { return churn && churn->Done(); }, 70000));
  }
  RunFor(200);
  EXPECT_EQ(host.log.Count(SeenEvent::Add), host.log.Count(SeenEvent::Delete) + 1) << "each stranger came and went";
  EXPECT_GE(host.log.Count(SeenEvent::Delete), 1u);

  // With the game at rest, every one of them is seen coming and going too.
  const std::size_t before = host.log.Count(SeenEvent::Delete);
  Strangers calm([this](std::atomic<bool>& stop) { Churn(port, 300, stop); });
  ASSERT_TRUE(WaitUntil([&] { return calm.Done(); }, 60000));
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Delete) == before + 300; }));
  EXPECT_EQ(host.log.Count(SeenEvent::Add), before + 301);
  ExpectSessionServesAPlayer();
}

// A player who joined properly and then breaks the rules, goes silent, or
// floods the session: the player leaves, as if it had closed its session.
class JoinedHostilePeerTest : public HostilePeerTest {
 protected:
  void SetUp() override {
    HostilePeerTest::SetUp();
    peer = std::make_unique<RawPeer>(port);
    peer->Send(GoodHello());
    ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Add) == 2; }));
    const auto frames = peer->Frames();
    ASSERT_TRUE(frames && !frames->empty());
    EXPECT_EQ(frames->front().type, wire::FrameType::Hello);
    EXPECT_EQ(frames->front().hello.name, "Маша");
  }
  void ExpectLeft() {
    ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Delete) == 1; }));
    EXPECT_EQ(host.log.events.back().player.Name, QStringLiteral("Злоумышленник"));
    EXPECT_TRUE(peer->ClosedByHost());
    EXPECT_TRUE(host.play.OpenFlag());
    ExpectSessionServesAPlayer();
  }
  std::unique_ptr<RawPeer> peer;
};

TEST_F(JoinedHostilePeerTest, BadFrameInTheGameMeansLeaving) {
  peer->Send(Frame(wire::MessageFrame(wire::Bytes(4, 0))) + Raw({2, 0, 4, 0}));  // a block, then a keep-alive too long
  ExpectLeft();
  EXPECT_EQ(host.log.Count(SeenEvent::Message), 1u);  // the block before it counted
}

TEST_F(JoinedHostilePeerTest, SecondHelloMeansLeaving) {
  peer->Send(GoodHello("Другой"));
  ExpectLeft();
}

TEST_F(JoinedHostilePeerTest, ShortBlockMeansLeaving) {
  peer->Send(Raw({4, 0, 5, 0, 0, 0}));  // a message frame with a 3-byte block
  ExpectLeft();
}

TEST_F(JoinedHostilePeerTest, ClosedConnectionWithoutGoodbyeMeansLeaving) {
  peer->socket.abort();
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Delete) == 1; }));
  ExpectSessionServesAPlayer();
}

TEST_F(JoinedHostilePeerTest, SilentPeerIsTakenForGone) {
  // The raw peer never sends a keep-alive: a machine that vanished.
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Delete) == 1; }, kSilenceLimitMs + 3000));
  ExpectLeft();
}

QByteArray Blocks(int count) {
  QByteArray blocks;
  for (int i = 0; i < count; ++i) blocks += Frame(wire::MessageFrame(wire::Bytes(16, 0xEE)));
  return blocks;
}

TEST_F(JoinedHostilePeerTest, FloodWhileTheGameIsBusyIsHandedOverBeneathIt) {
  // The first block's handler runs the event loop for a while, as a message
  // box does; meanwhile the peer sends far more than any game. The blocks
  // reach the game beneath the box, which would ignore them: nothing piles
  // up in the session, and it goes on.
  bool busy = false;
  host.play.OnMessage = [&](TDXPlay&, const TDXPlayPlayer& player, QByteArrayView data) {
    host.log.events.push_back({SeenEvent::Message, player, QByteArray(data.data(), data.size()), true, 2});
    if (busy) return;
    busy = true;
    peer->Send(Blocks(3000));
    EXPECT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Message) == 3001; }));
  };
  peer->Send(Blocks(1));
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Message) == 3001; }));
  EXPECT_EQ(host.log.Count(SeenEvent::Delete), 0u);
  EXPECT_EQ(host.play.PlayerList().size(), 2);
}

TEST_F(JoinedHostilePeerTest, BlocksWhileTheGameIsAtRestAreAllHandedOver) {
  // Blocks that are no move, sent in bursts while nothing keeps the game
  // busy: every one reaches the game, which would ignore them, and the
  // session goes on.
  for (int burst = 0; burst < 10; ++burst) {
    peer->Send(Blocks(300));
    RunFor(20);
  }
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Message) == 3000; }));
  EXPECT_EQ(host.log.Count(SeenEvent::Delete), 0u);
  EXPECT_EQ(host.play.PlayerList().size(), 2);
}

// A host that is not what it seems, seen from the joining side: a raw
// server answering the hello as the case says.
class RawHost {
 public:
  RawHost() { EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0)); }
  // Answers the next joiner's hello with `answer`; closes afterwards when told.
  void AnswerWith(QByteArray answer, bool close) {
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, answer, close] {
      QTcpSocket* socket = server.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, answer, close] {
        socket->readAll();
        if (!answer.isEmpty()) socket->write(answer);
        socket->flush();
        if (close) socket->disconnectFromHost();
      });
      connection = socket;
    });
  }
  QTcpServer server;
  QPointer<QTcpSocket> connection;
};

TEST(JoiningHostilePeerTest, HostsThatDoNotAnswerAsTheyShouldAreNotJoined) {
  const struct {
    const char* what;
    QByteArray answer;
    bool close;
    QString message;
  } cases[] = {
      {"session full", Frame(wire::RefusalFrame(wire::RefusalReason::SessionFull)), true,
       QStringLiteral("В этой сессии уже два игрока.")},
      {"other version", Raw({3, 0, 1, 2, 0}), false, QStringLiteral("Сессия создана другой версией игры.")},
      {"other application", Frame(wire::HelloFrame(wire::Identity{}, "Маша")), false,
       QStringLiteral("Компьютер 127.0.0.1 ответил не по правилам игры.")},
      {"a block for an answer", Frame(wire::MessageFrame(wire::Bytes(16, 0))), false,
       QStringLiteral("Компьютер 127.0.0.1 ответил не по правилам игры.")},
      {"garbage", Raw({0xFF, 0xFF, 1}), false, QStringLiteral("Компьютер 127.0.0.1 разорвал подключение.")},
      {"closed without a word", QByteArray(), true, QStringLiteral("Компьютер 127.0.0.1 разорвал подключение.")},
      {"silent", QByteArray(), false, QStringLiteral("Компьютер 127.0.0.1 не отвечает.")},
      {"keep-alives only", Frame(wire::SimpleFrame(wire::FrameType::KeepAlive)), false,
       QStringLiteral("Компьютер 127.0.0.1 не отвечает.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawHost host;
    host.AnswerWith(c.answer, c.close);
    TDXPlay guest;
    EventLog log(guest);
    const OpenResult result = Join(guest, host.server.serverPort(), QStringLiteral("Петя"));
    EXPECT_EQ(result.kind, OpenResult::Failed);
    EXPECT_EQ(result.message, c.message);
    EXPECT_FALSE(guest.OpenFlag());
    EXPECT_TRUE(log.events.empty());
  }
}

TEST(JoiningHostilePeerTest, SilentHostIsTakenForGoneAndTheSessionEnds) {
  RawHost host;
  host.AnswerWith(GoodHello("Маша"), false);  // and then nothing, not even a keep-alive
  TDXPlay guest;
  EventLog log(guest);
  ASSERT_EQ(Join(guest, host.server.serverPort(), QStringLiteral("Петя")).kind, OpenResult::Opened);
  ASSERT_TRUE(WaitUntil([&] { return log.Count(SeenEvent::Delete) == 1; }, kSilenceLimitMs + 3000));
  EXPECT_EQ(log.events.back().player.Name, QStringLiteral("Маша"));
  EXPECT_EQ(log.events.back().playersDuring, 2);
  EXPECT_FALSE(guest.OpenFlag());
  EXPECT_TRUE(
      WaitUntil([&] { return !host.connection || host.connection->state() != QAbstractSocket::ConnectedState; }));
}

// A join given up while it waits for the host's answer (the dialog closed
// with its window, another session opened): nothing is reported, not even
// when the wait for the answer would have ended, and the connection closes.
TEST(JoiningHostilePeerTest, AJoinGivenUpMeanwhileReportsNothing) {
  RawHost host;
  host.AnswerWith(QByteArray(), false);  // reads the hello, says nothing
  TDXPlay guest;
  EventLog log(guest);
  int ended = 0;
  guest.OnOpenEnded = [&](TDXPlay&, const OpenResult&) { ++ended; };
  ScriptedChooser toHost([&](SessionConnector& connector) {
    connector.JoinSession(
        {QStringLiteral("127.0.0.1"), host.server.serverPort(), QStringLiteral("Петя")},
        [&connector](const SessionConnector::Failure& failure) { connector.Chosen(Outcome(failure)); });
  });
  guest.OpenSession(toHost);
  EXPECT_TRUE(guest.Opening()) << "the step goes on after OpenSession returned";
  ASSERT_TRUE(WaitUntil([&] { return !host.connection.isNull(); }));
  RunFor(200);  // the hello is in; the answer is awaited
  guest.CloseSession();
  EXPECT_EQ(toHost.abandoned, 1);
  EXPECT_FALSE(guest.Opening());
  EXPECT_TRUE(
      WaitUntil([&] { return !host.connection || host.connection->state() != QAbstractSocket::ConnectedState; }));
  RunFor(5500);  // past the wait for the answer
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(log.events.empty());
  EXPECT_FALSE(guest.OpenFlag());
}

// The host's first move may come in the same read as its answer: it is the
// session's, and it is handed over only after the end of the opening, so
// that the game knows it is in a session when its first move arrives.
TEST(JoiningHostilePeerTest, WhatComesWithTheAnswerWaitsForTheEndOfTheOpening) {
  RawHost host;
  const wire::Bytes move{0, 0, 0, 0, 5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  host.AnswerWith(GoodHello("Маша") + Frame(wire::MessageFrame(move)), false);
  TDXPlay guest;
  std::vector<std::string> order;
  guest.OnOpenEnded = [&](TDXPlay& sender, const OpenResult& result) {
    order.push_back(result.kind == OpenResult::Opened && sender.OpenFlag() ? "opened" : "failed");
  };
  guest.OnAddPlayer = [&](TDXPlay&, const TDXPlayPlayer& player) {
    order.push_back("add " + player.Name.toStdString());
  };
  guest.OnMessage = [&](TDXPlay&, const TDXPlayPlayer& from, QByteArrayView data) {
    order.push_back("message " + from.Name.toStdString() + ' ' + std::to_string(data.size()));
  };
  ASSERT_EQ(Join(guest, host.server.serverPort(), QStringLiteral("Петя")).kind, OpenResult::Opened);
  ASSERT_TRUE(WaitUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"add Петя", "opened", "message Маша 16"}));
}

// Discovery datagrams: only a well-formed query of this application gets an
// answer, and the answer is small.
TEST_F(HostilePeerTest, OnlyWellFormedQueriesAreAnswered) {
  const QByteArray good = Bytes(wire::EncodeQuery(kIdentity));
  auto other = kIdentity;
  other[15] ^= 1;
  QByteArray wrongVersion = good;
  wrongVersion[5] = 2;
  QByteArray answerKind = good;
  answerKind[4] = 'A';
  const BadStream cases[] = {
      {"empty", QByteArray()},
      {"cut short", good.left(22)},
      {"a byte too many", good + Raw({0})},
      {"large", good + QByteArray(1000, 'x')},
      {"wrong magic", Raw({'b'}) + good.mid(1)},
      {"an answer", answerKind},
      {"other version", wrongVersion},
      {"other application", Bytes(wire::EncodeQuery(other))},
      {"forwarded query cut short", Bytes(wire::EncodeForwardedQuery(kIdentity, {{127, 0, 0, 1}, 1})).chopped(1)},
      {"forwarded query for port 0", Bytes(wire::EncodeForwardedQuery(kIdentity, {{127, 0, 0, 1}, 0}))},
      {"forwarded query of another application", Bytes(wire::EncodeForwardedQuery(other, {{127, 0, 0, 1}, 1}))},
  };
  QUdpSocket asker;
  ASSERT_TRUE(asker.bind(QHostAddress::LocalHost, 0));
  for (const BadStream& bad : cases) {
    SCOPED_TRACE(bad.what);
    asker.writeDatagram(bad.bytes, QHostAddress::LocalHost, discovery);
    RunFor(100);
    EXPECT_FALSE(asker.hasPendingDatagrams());
  }
  asker.writeDatagram(good, QHostAddress::LocalHost, discovery);
  ASSERT_TRUE(WaitUntil([&] { return asker.hasPendingDatagrams(); }));
  EXPECT_LE(asker.pendingDatagramSize(), static_cast<qint64>(wire::kMaxAnswerBytes));
  QByteArray answer(static_cast<qsizetype>(asker.pendingDatagramSize()), '\0');
  asker.readDatagram(answer.data(), answer.size());
  const auto parsed = wire::ParseAnswer(
      wire::ByteView(reinterpret_cast<const std::uint8_t*>(answer.data()), static_cast<std::size_t>(answer.size())),
      kIdentity);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->port, port);
  EXPECT_EQ(parsed->sessionName, "Партия");

  // A forwarded query from this machine is answered at the asker it names,
  // not at its sender.
  QUdpSocket named;
  ASSERT_TRUE(named.bind(QHostAddress::LocalHost, 0));
  asker.writeDatagram(Bytes(wire::EncodeForwardedQuery(kIdentity, {{127, 0, 0, 1}, named.localPort()})),
                      QHostAddress(QStringLiteral("127.255.255.255")), discovery);
  EXPECT_TRUE(WaitUntil([&] { return named.hasPendingDatagrams(); }));
  RunFor(100);
  EXPECT_FALSE(asker.hasPendingDatagrams());
}

}  // namespace
}  // namespace bramblox::testing
