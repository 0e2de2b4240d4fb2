// Two session components in one process, on loopback: creating, finding,
// joining, exchanging blocks and leaving, and the joins that are refused.

#include <gtest/gtest.h>

#include <algorithm>

#include "net/dxplay_peer.h"
#include "net/wire/discovery_datagrams.h"
#include "session_fixture.h"

namespace bramblox::testing {
namespace {

QByteArray Block(std::initializer_list<int> bytes) {
  QByteArray block;
  for (const int b : bytes) block.append(static_cast<char>(b));
  return block;
}

// Host and guest live in one process and meet over loopback through one discovery port. Google
// Test builds a fresh fixture for each test, so logs, ports and sessions start anew. OpenHost must
// run before JoinGuest, which joins at the port that OpenHost stored.
class SessionTest : public ::testing::Test {
 protected:
  // The host's session, open and found by nobody yet.
  void OpenHost(const QString& name = QStringLiteral("Маша")) {
    // The ASSERT macros need a void function and leave only this helper: after a failure here the
    // calling test still runs on, with port left as it was.
    const OpenResult opened = Host(host.play, QStringLiteral("Партия"), name);
    ASSERT_EQ(opened.kind, OpenResult::Opened) << opened.message.toStdString();
    port = host.play.SessionPort();
  }
  void JoinGuest() {
    // Join ends on the guest's side, so the helper then waits until the host has logged its second
    // Add: the first was its own player, the second is the guest. Tests that call this can rely on
    // host.log.events[1] being there.
    const OpenResult joined = Join(guest.play, port, QStringLiteral("Петя"));
    ASSERT_EQ(joined.kind, OpenResult::Opened) << joined.message.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Add) == 2; }));
  }

  // Must stay above host and guest: members are initialised in the order they are declared, and
  // both are built from this value.
  const quint16 discovery = FreePort();
  LoopbackPlay host{discovery};
  LoopbackPlay guest{discovery};
  quint16 port = 0;
};

TEST_F(SessionTest, HostAndGuestSeeEachOtherAsTheGameExpects) {
  OpenHost();
  // The host's own player, raised inside OpenSession with HostFlag set.
  ASSERT_EQ(host.log.events.size(), 1u);
  EXPECT_EQ(host.log.events[0].kind, SeenEvent::Add);
  EXPECT_FALSE(host.log.events[0].player.RemoteFlag);
  EXPECT_TRUE(host.log.events[0].hostFlag);
  EXPECT_TRUE(host.play.OpenFlag());
  EXPECT_NE(port, 0);

  JoinGuest();
  // The guest: its own player first, then the host's; no host role.
  ASSERT_EQ(guest.log.events.size(), 1u);
  EXPECT_FALSE(guest.log.events[0].hostFlag);
  // Both players are already listed while the guest's one Add event runs. The host gets no event
  // of its own there, so a guest's game has to look it up in PlayerList.
  EXPECT_EQ(guest.log.events[0].playersDuring, 2);
  ASSERT_EQ(guest.play.PlayerList().size(), 2);
  EXPECT_EQ(guest.play.PlayerList()[0].Name, QStringLiteral("Петя"));
  EXPECT_FALSE(guest.play.PlayerList()[0].RemoteFlag);
  EXPECT_EQ(guest.play.PlayerList()[1].Name, QStringLiteral("Маша"));
  EXPECT_TRUE(guest.play.PlayerList()[1].RemoteFlag);
  EXPECT_FALSE(guest.play.HostFlag());
  // The host hears of the guest once, as a remote player.
  const SeenEvent& joined = host.log.events[1];
  EXPECT_TRUE(joined.player.RemoteFlag);
  EXPECT_EQ(joined.player.Name, QStringLiteral("Петя"));
  EXPECT_EQ(host.play.PlayerList().size(), 2);
}

TEST_F(SessionTest, BlocksArriveWholeAndInOrderBothWays) {
  OpenHost();
  JoinGuest();
  ScriptedChooser nobody([](SessionConnector&) { return OpenResult{}; });
  TDXPlayPeer hostPeer(host.play, nobody);
  hostPeer.SendMove(1, 1);
  hostPeer.SendMove(9, 6);
  // 256 bytes is the longest block and 4 the shortest, since 257 and 3 are refused, so the guest's
  // two blocks cover both ends of the range.
  const QByteArray longest(256, '\x7f');
  EXPECT_EQ(guest.play.SendToAll(Block({1, 2, 3, 4})), SendResult::Sent);
  EXPECT_EQ(guest.play.SendToAll(longest), SendResult::Sent);

  // Both sides are waited for before any content is compared. Guest entry 0 is its own Add, so its
  // blocks stand at 1 and 2; the host logged two Adds first, so its blocks stand at 2 and 3.
  ASSERT_TRUE(WaitUntil([&] { return guest.log.Count(SeenEvent::Message) == 2; }));
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Message) == 2; }));
  // The move blocks as the game sends them: type 0, the square, ten zeros.
  EXPECT_EQ(guest.log.events[1].data, Block({0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The column goes into byte 4 and the row into byte 5; 9 and 6 differ, so swapped coordinates
  // would show, which the move 1, 1 could not.
  EXPECT_EQ(guest.log.events[2].data, Block({0, 0, 0, 0, 9, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(guest.log.events[1].player.Name, QStringLiteral("Маша"));
  EXPECT_EQ(host.log.events[2].data, Block({1, 2, 3, 4}));
  EXPECT_EQ(host.log.events[3].data, longest);
}

TEST_F(SessionTest, BlocksOutsideTheLimitsAndWithoutSessionAreNotSent) {
  EXPECT_EQ(host.play.SendToAll(Block({0, 0, 0, 0})), SendResult::NoSession);
  ScriptedChooser nobody([](SessionConnector&) { return OpenResult{}; });
  TDXPlayPeer peer(host.play, nobody);
  EXPECT_FALSE(peer.SessionOpen());
  peer.SendMove(1, 1);  // a game at one machine: nothing happens
  OpenHost();
  JoinGuest();
  EXPECT_EQ(host.play.SendToAll(Block({0, 0, 0})), SendResult::Refused);
  EXPECT_EQ(host.play.SendToAll(QByteArray(257, 'x')), SendResult::Refused);
  // There is no event to wait for when nothing should arrive, so the test runs on for a fixed time
  // in which a wrongly sent block could still show up.
  RunFor(100);
  EXPECT_EQ(guest.log.Count(SeenEvent::Message), 0u);
}

TEST_F(SessionTest, GuestLeavingIsReportedToTheHostOnly) {
  OpenHost();
  JoinGuest();
  guest.play.CloseSession();
  // The side that closes is done at once: flag and list are checked without waiting, and its log
  // gains no Delete. Only the other side is told, and that takes a wait.
  EXPECT_FALSE(guest.play.OpenFlag());
  EXPECT_TRUE(guest.play.PlayerList().isEmpty());
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Delete) == 1; }));
  const SeenEvent& left = host.log.events.back();
  EXPECT_EQ(left.player.Name, QStringLiteral("Петя"));
  EXPECT_EQ(left.playersDuring, 2);  // still listed during the event
  // The player is taken off the list only after the handler has run: 2 during the event, 1
  // afterwards.
  EXPECT_EQ(host.play.PlayerList().size(), 1);
  EXPECT_TRUE(host.play.OpenFlag());
  EXPECT_EQ(guest.log.events.size(), 1u);  // its own player only

  // The session takes a new player.
  TDXPlay third;
  third.DiscoveryPort = discovery;
  EXPECT_EQ(Join(third, port, QStringLiteral("Вася")).kind, OpenResult::Opened);
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Add) == 3; }));
}

TEST_F(SessionTest, HostLeavingEndsTheGuestsSession) {
  OpenHost();
  JoinGuest();
  // The guest never calls CloseSession here. Losing the host gives it one Delete, and by the time
  // the wait sees that, its flag and list must already be cleared.
  host.play.CloseSession();
  EXPECT_FALSE(host.play.OpenFlag());
  ASSERT_TRUE(WaitUntil([&] { return guest.log.Count(SeenEvent::Delete) == 1; }));
  EXPECT_EQ(guest.log.events.back().player.Name, QStringLiteral("Маша"));
  EXPECT_FALSE(guest.play.OpenFlag());
  EXPECT_TRUE(guest.play.PlayerList().isEmpty());
  EXPECT_EQ(host.log.Count(SeenEvent::Delete), 0u);
}

TEST_F(SessionTest, SessionMayBeClosedFromInsideItsEvents) {
  OpenHost();
  JoinGuest();
  // Closing from inside OnMessage takes the session away while the code that raised the event is
  // still on the stack, so that code must cope with a closed session when the handler returns.
  guest.play.OnMessage = [](TDXPlay& sender, const TDXPlayPlayer&, QByteArrayView) { sender.CloseSession(); };
  host.play.SendToAll(Block({0, 0, 0, 0}));
  host.play.SendToAll(Block({0, 0, 0, 1}));
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Delete) == 1; }));
  EXPECT_FALSE(guest.play.OpenFlag());
}

TEST_F(SessionTest, ThirdPlayerIsRefusedAndTheGameGoesOn) {
  OpenHost();
  JoinGuest();
  TDXPlay third;
  EventLog thirdLog(third);
  const OpenResult refused = Join(third, port, QStringLiteral("Вася"));
  EXPECT_EQ(refused.kind, OpenResult::Failed);
  EXPECT_EQ(refused.message, QStringLiteral("В этой сессии уже два игрока."));
  EXPECT_FALSE(third.OpenFlag());
  EXPECT_TRUE(thirdLog.events.empty());

  // The refused attempt must not disturb the pair already playing: a block still arrives, and the
  // host's Add count stays at 2, so its game never hears of the third.
  host.play.SendToAll(Block({0, 0, 0, 0}));
  ASSERT_TRUE(WaitUntil([&] { return guest.log.Count(SeenEvent::Message) == 1; }));
  EXPECT_EQ(host.log.Count(SeenEvent::Add), 2u);
  EXPECT_EQ(host.play.PlayerList().size(), 2);
}

TEST_F(SessionTest, OtherApplicationIsRefusedAndNotFound) {
  OpenHost();
  guest.play.GUID = QStringLiteral("{50004010-0200-0700-00D0-000000001011}");
  const OpenResult refused = Join(guest.play, port, QStringLiteral("Петя"));
  EXPECT_EQ(refused.kind, OpenResult::Failed);
  EXPECT_EQ(refused.message, QStringLiteral("Эта сессия создана другой программой."));
  EXPECT_EQ(host.log.events.size(), 1u);

  TSessionFinder& finder = guest.play.Finder();
  finder.Search({}, discovery);
  RunFor(300);
  EXPECT_TRUE(finder.Sessions().isEmpty());
}

TEST_F(SessionTest, FailedAttemptsLeaveNothingOpen) {
  const quint16 closedPort = FreePort();
  const OpenResult nobody = Join(guest.play, closedPort, QStringLiteral("Петя"));
  EXPECT_EQ(nobody.kind, OpenResult::Failed);
  EXPECT_FALSE(nobody.message.isEmpty());
  EXPECT_FALSE(guest.play.OpenFlag());

  const OpenResult badName = Host(host.play, QStringLiteral("Партия"), QString(61, QLatin1Char('x')));
  EXPECT_EQ(badName.kind, OpenResult::Failed);
  EXPECT_FALSE(host.play.OpenFlag());

  // An empty OpenResult handed to Chosen counts as cancelling.
  ScriptedChooser cancel([](SessionConnector& connector) { connector.Chosen({}); });
  EXPECT_EQ(OpenWith(host.play, cancel).kind, OpenResult::Cancelled);
  EXPECT_TRUE(host.log.events.empty());

  // A session made in the dialog and then cancelled does not stay open.
  ScriptedChooser madeThenCancelled([&](SessionConnector& connector) {
    // An empty result means that the session was made, so the cancelling that follows has
    // something to undo.
    EXPECT_FALSE(connector.CreateSession({QStringLiteral("Партия"), QStringLiteral("Маша"), 0}).has_value());
    connector.Chosen({});
  });
  EXPECT_EQ(OpenWith(host.play, madeThenCancelled).kind, OpenResult::Cancelled);
  EXPECT_FALSE(host.play.OpenFlag());
}

// A guest who joins while the host's dialog is still open (the session made,
// the dialog not yet closed) is told to the host's game after the opening.
TEST_F(SessionTest, AGuestWhoJoinsDuringTheHostsOpeningIsToldAfterIt) {
  SessionConnector* dialog = nullptr;
  // This chooser returns without calling Chosen, which keeps the opening unfinished after
  // OpenSession returns. The connector is kept by pointer so that the test can finish the dialog
  // later.
  ScriptedChooser stillOpen([&](SessionConnector& connector) {
    ASSERT_FALSE(connector.CreateSession({QStringLiteral("Партия"), QStringLiteral("Маша"), 0}).has_value());
    dialog = &connector;
  });
  std::vector<std::string> order;
  host.play.OnOpenEnded = [&](TDXPlay& sender, const OpenResult&) {
    // Records the size of the list at that moment: 2 means the guest is already listed although
    // its Add has not been told yet.
    order.push_back("opened with " + std::to_string(sender.PlayerList().size()));
  };
  host.play.OnAddPlayer = [&](TDXPlay&, const TDXPlayPlayer& player) {
    order.push_back("add " + player.Name.toStdString());
  };
  host.play.OpenSession(stillOpen);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(Join(guest.play, host.play.SessionPort(), QStringLiteral("Петя")).kind, OpenResult::Opened);
  RunFor(100);
  EXPECT_TRUE(order.empty()) << "nothing before the opening ends";
  dialog->Chosen({OpenResult::Opened, {}});
  EXPECT_TRUE(order.empty()) << "told from the event loop, not inside the chooser";
  ASSERT_TRUE(WaitUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"add Маша", "opened with 2", "add Петя"}));
}

TEST_F(SessionTest, OpeningAgainClosesTheOpenSessionFirst) {
  OpenHost();
  JoinGuest();
  const quint16 first = port;
  // Opens over a session that is still running. The guest must be told that the host left, and the
  // new session starts with the host alone.
  OpenHost(QStringLiteral("Даша"));
  EXPECT_NE(port, 0);
  ASSERT_TRUE(WaitUntil([&] { return guest.log.Count(SeenEvent::Delete) == 1; }));
  EXPECT_EQ(host.play.PlayerList().size(), 1);
  // The system may hand the same port out again, and a join there would rightly reach the new
  // session. The old port is tried only when it differs.
  if (first != port) {
    EXPECT_EQ(Join(guest.play, first, QStringLiteral("Петя")).kind, OpenResult::Failed);
  }
}

// Discovery: a query to loopback's broadcast address reaches every host on
// this machine, each sharing the discovery port.
TEST_F(SessionTest, BroadcastQueryFindsEveryHostOnThisMachine) {
  OpenHost();
  LoopbackPlay second{discovery};
  ASSERT_EQ(Host(second.play, QStringLiteral("Вторая"), QStringLiteral("Оля")).kind, OpenResult::Opened);

  TSessionFinder& finder = guest.play.Finder();
  std::size_t changes = 0;
  finder.OnSessionsChanged = [&] { ++changes; };
  finder.Search({}, discovery);
  ASSERT_TRUE(WaitUntil([&] { return finder.Sessions().size() == 2; }));
  QStringList names;
  // Answers come in no fixed order, so port and player are matched by session name and the names
  // are sorted before they are compared.
  for (const FoundSession& session : finder.Sessions()) {
    names.append(session.sessionName);
    EXPECT_EQ(session.maxPlayers, 2);
    EXPECT_EQ(session.port, session.sessionName == QStringLiteral("Партия") ? port : second.play.SessionPort());
    EXPECT_EQ(session.players, QStringList{session.sessionName == QStringLiteral("Партия") ? QStringLiteral("Маша")
                                                                                           : QStringLiteral("Оля")});
  }
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Вторая"), QStringLiteral("Партия")}));
  EXPECT_GE(changes, 1u);

  // A found session is joined at the address and port it answered from.
  const FoundSession found = finder.Sessions().front();
  EXPECT_EQ(Join(guest.play, found.port, QStringLiteral("Петя"), found.address.toString()).kind, OpenResult::Opened);
}

// A query sent to one address of this machine reaches only the host that
// took the discovery port last; that one passes it on, and every host on the
// machine answers once.
TEST_F(SessionTest, QueryToThisMachineIsAnsweredByEveryHostOnIt) {
  OpenHost();
  LoopbackPlay second{discovery};
  ASSERT_EQ(Host(second.play, QStringLiteral("Вторая"), QStringLiteral("Оля")).kind, OpenResult::Opened);
  LoopbackPlay third{discovery};
  ASSERT_EQ(Host(third.play, QStringLiteral("Третья"), QStringLiteral("Аня")).kind, OpenResult::Opened);
  const QList<quint16> ports{port, second.play.SessionPort(), third.play.SessionPort()};

  for (const QString& address : {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")}) {
    SCOPED_TRACE(address.toStdString());
    QUdpSocket asker;
    ASSERT_TRUE(asker.bind(QHostAddress::LocalHost, 0));
    const wire::Bytes query = wire::EncodeQuery(*wire::ParseIdentity(host.play.GUID.toStdString()));
    asker.writeDatagram(reinterpret_cast<const char*>(query.data()), static_cast<qint64>(query.size()),
                        QHostAddress(address), discovery);
    QList<quint16> answered;
    // The predicate returns false each time, so the wait lasts its full time and its result is not
    // used. Stopping at three answers would miss a host that answers twice.
    WaitUntil(
        [&] {
          while (asker.hasPendingDatagrams()) {
            QByteArray answer(static_cast<qsizetype>(asker.pendingDatagramSize()), '\0');
            asker.readDatagram(answer.data(), answer.size());
            const auto parsed = wire::ParseAnswer(wire::ByteView(reinterpret_cast<const std::uint8_t*>(answer.data()),
                                                                 static_cast<std::size_t>(answer.size())),
                                                  *wire::ParseIdentity(host.play.GUID.toStdString()));
            if (parsed) answered.append(parsed->port);
          }
          return false;
        },
        500);
    std::sort(answered.begin(), answered.end());
    QList<quint16> expected = ports;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(answered, expected);
  }

  // And so the session list of a named host shows all three.
  TSessionFinder& finder = guest.play.Finder();
  // With no broadcast addresses, the named host is the only one asked, so the sessions must all
  // come through that one query.
  finder.SetBroadcastAddresses({});
  finder.Search(QStringLiteral("localhost"), discovery);
  ASSERT_TRUE(WaitUntil([&] { return finder.Sessions().size() == 3; }));
  for (const FoundSession& session : finder.Sessions())
    EXPECT_EQ(session.address, QHostAddress(QHostAddress::LocalHost));
}

TEST_F(SessionTest, NamedHostIsAskedDirectlyAndListsItsPlayers) {
  OpenHost();
  JoinGuest();
  TDXPlay searcher;
  TSessionFinder& finder = searcher.Finder();
  finder.SetBroadcastAddresses({});
  finder.Search(QStringLiteral("localhost"), discovery);
  ASSERT_TRUE(WaitUntil([&] { return finder.Sessions().size() == 1; }));
  EXPECT_EQ(finder.Sessions()[0].players, (QStringList{QStringLiteral("Маша"), QStringLiteral("Петя")}));
  EXPECT_EQ(finder.Sessions()[0].port, port);
}

TEST_F(SessionTest, ClosedSessionLeavesTheListOfFoundSessions) {
  OpenHost();
  TSessionFinder& finder = guest.play.Finder();
  finder.Search({}, discovery);
  ASSERT_TRUE(WaitUntil([&] { return finder.Sessions().size() == 1; }));
  host.play.CloseSession();
  ASSERT_TRUE(WaitUntil([&] {
    // Each round asks again and leaves time for answers before it looks, because the closed
    // session must be missing from a new search.
    finder.Search({}, discovery);
    RunFor(200);
    return finder.Sessions().isEmpty();
  }));
}

}  // namespace
}  // namespace bramblox::testing
