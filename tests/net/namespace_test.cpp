// Two players on two "machines": network namespaces of the test's own,
// joined by a veth pair, each running a session component of its own. A
// session is found by real broadcast, and a game survives a short loss of
// packets but takes a long one for the peer leaving. Needs the rights to
// make namespaces (root); skipped with a message elsewhere.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>

#include "net/peer_link.h"
#include "session_fixture.h"

namespace bramblox::testing {
namespace {

// Runs a command to its end; true when it succeeded.
bool RunCommand(const QStringList& command, const QByteArray& input = {}) {
  QProcess process;
  process.start(command.front(), command.mid(1));
  if (!process.waitForStarted(5000)) return false;
  if (!input.isEmpty()) process.write(input);
  process.closeWriteChannel();
  return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Two namespaces named for this process, removed again at the end.
class NamespacePair {
 public:
  NamespacePair() {
    const QString id = QString::number(QCoreApplication::applicationPid());
    a = QStringLiteral("bramblox-%1-a").arg(id);
    b = QStringLiteral("bramblox-%1-b").arg(id);
    const QString linkA = QStringLiteral("bxa%1").arg(id), linkB = QStringLiteral("bxb%1").arg(id);
    made_ = RunCommand({"ip", "netns", "add", a}) && RunCommand({"ip", "netns", "add", b}) &&
            RunCommand({"ip", "link", "add", linkA, "netns", a, "type", "veth", "peer", "name", linkB, "netns", b}) &&
            RunCommand({"ip", "-n", a, "addr", "add", QString(kAddressA) + "/24", "broadcast", "+", "dev", linkA}) &&
            RunCommand({"ip", "-n", b, "addr", "add", "10.231.0.2/24", "broadcast", "+", "dev", linkB}) &&
            RunCommand({"ip", "-n", a, "link", "set", "lo", "up"}) &&
            RunCommand({"ip", "-n", b, "link", "set", "lo", "up"}) &&
            RunCommand({"ip", "-n", a, "link", "set", linkA, "up"}) &&
            RunCommand({"ip", "-n", b, "link", "set", linkB, "up"});
  }
  ~NamespacePair() {
    RunCommand({"ip", "netns", "del", a});
    RunCommand({"ip", "netns", "del", b});
  }
  bool Made() const { return made_; }

  static constexpr const char* kAddressA = "10.231.0.1";
  QString a;
  QString b;

 private:
  bool made_ = false;
};

// The peer tool inside a namespace, its lines read as they come.
class Player {
 public:
  Player(const QString& space, quint16 discovery) {
    process_.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), space,
                                          QStringLiteral(BRAMBLOX_NET_PEER_TOOL), QString::number(discovery)});
    EXPECT_TRUE(process_.waitForStarted(5000));
  }
  ~Player() {
    process_.write("quit\n");
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(3000);
  }
  void Say(const QString& line) { process_.write((line + QLatin1Char('\n')).toUtf8()); }
  // The next line that starts with `start`; empty after `timeoutMs`.
  QString Await(const QString& start, int timeoutMs = 10000) {
    QString found;
    WaitUntil(
        [&] {
          process_.waitForReadyRead(5);
          for (const QString& line : Drain()) {
            if (found.isEmpty() && line.startsWith(start)) found = line;
          }
          return !found.isEmpty();
        },
        timeoutMs);
    return found;
  }
  // Whether any line so far started with `start`.
  bool Saw(const QString& start) {
    Drain();
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); });
  }

  QStringList lines;

 private:
  // The lines come so far, also kept in `lines`.
  QStringList Drain() {
    QStringList fresh;
    while (process_.canReadLine()) fresh.append(QString::fromUtf8(process_.readLine()).trimmed());
    lines.append(fresh);
    return fresh;
  }

  QProcess process_;
};

class NamespaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!spaces.Made()) GTEST_SKIP() << "cannot create network namespaces here (needs root and ip): skipped";
  }
  // The host in a, the guest in b, joined at the host's address.
  void StartGame() {
    host.Say(QStringLiteral("host Партия Маша"));
    const QString open = host.Await(QStringLiteral("open "));
    ASSERT_FALSE(open.isEmpty());
    guest.Say(QStringLiteral("join %1 %2 Петя").arg(NamespacePair::kAddressA, open.section(' ', 1)));
    ASSERT_EQ(guest.Await(QStringLiteral("open ")), QStringLiteral("open Маша"));
    ASSERT_EQ(host.Await(QStringLiteral("add ")), QStringLiteral("add Петя"));
  }
  // Drops every packet in and out of b until the table is deleted.
  bool DropInB() {
    return RunCommand({"ip", "netns", "exec", spaces.b, "nft", "-f", "-"},
                      "table inet bramblox_drop {\n"
                      "  chain in { type filter hook input priority 0; policy drop; }\n"
                      "  chain out { type filter hook output priority 0; policy drop; }\n"
                      "}\n");
  }
  bool StopDropping() {
    return RunCommand({"ip", "netns", "exec", spaces.b, "nft", "delete", "table", "inet", "bramblox_drop"});
  }

  NamespacePair spaces;
  const quint16 discovery = 47611;  // in namespaces of our own no other program listens
  Player host{spaces.a, discovery};
  Player guest{spaces.b, discovery};
};

TEST_F(NamespaceTest, SessionIsFoundByBroadcastAcrossTheLink) {
  host.Say(QStringLiteral("host Партия Маша"));
  const QString open = host.Await(QStringLiteral("open "));
  ASSERT_FALSE(open.isEmpty());
  guest.Say(QStringLiteral("find"));
  ASSERT_FALSE(guest.Await(QStringLiteral("end")).isEmpty());
  EXPECT_EQ(guest.lines.value(0),
            QStringLiteral("found %1 %2 Партия").arg(NamespacePair::kAddressA, open.section(' ', 1)));
}

TEST_F(NamespaceTest, HostOnTheSameMachineIsListedOnce) {
  host.Say(QStringLiteral("host Партия Маша"));
  const QString open = host.Await(QStringLiteral("open "));
  ASSERT_FALSE(open.isEmpty());
  // It hears the query sent to its own link's broadcast and to loopback's.
  Player neighbour(spaces.a, discovery);
  neighbour.Say(QStringLiteral("find"));
  ASSERT_FALSE(neighbour.Await(QStringLiteral("end")).isEmpty());
  EXPECT_EQ(neighbour.lines, QStringList({QStringLiteral("found 127.0.0.1 %1 Партия").arg(open.section(' ', 1)),
                                          QStringLiteral("end")}));
}

TEST_F(NamespaceTest, GameSurvivesAShortLossAndTakesALongOneForLeaving) {
  if (!RunCommand({"nft", "--version"}))
    GTEST_SKIP() << "nft is not installed (scripts/install-deps.sh installs it): skipped";
  StartGame();

  ASSERT_TRUE(DropInB());
  RunFor(1000);
  ASSERT_TRUE(StopDropping());
  host.Say(QStringLiteral("send 0000000005030000000000000000000000"));
  EXPECT_EQ(guest.Await(QStringLiteral("message ")), QStringLiteral("message 0000000005030000000000000000000000"));
  RunFor(kSilenceLimitMs);
  EXPECT_FALSE(host.Saw(QStringLiteral("delete")));
  EXPECT_FALSE(guest.Saw(QStringLiteral("delete")));

  ASSERT_TRUE(DropInB());
  QElapsedTimer lost;
  lost.start();
  EXPECT_EQ(host.Await(QStringLiteral("delete "), 15000), QStringLiteral("delete Петя"));
  EXPECT_EQ(guest.Await(QStringLiteral("delete "), 15000), QStringLiteral("delete Маша"));
  std::printf("both sides reported the peer gone %lld ms after the link went silent\n",
              static_cast<long long>(lost.elapsed()));
  StopDropping();
}

}  // namespace
}  // namespace bramblox::testing
