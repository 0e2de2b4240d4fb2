// Two engines on loopback play whole network games against each other, each
// side's moves checked and played by the other, and both end with the same
// field, scores and winner.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <random>
#include <string>
#include <vector>

#include "free_discovery_port.h"

namespace {

// Runs the real engine program as a child process and talks to it over its standard input and
// output. Commands go strictly one at a time: each is written, then its answer is read to the end,
// so an answer can never be taken for that of another command.
class Engine {
 public:
  explicit Engine(const std::string& discoveryPort) {
    process_.start(QStringLiteral(BRAMBLOX_ENGINE_PATH), {});
    // An expectation rather than an assertion, because a constructor cannot return early with a
    // fatal failure.
    EXPECT_TRUE(process_.waitForStarted(10000));
    Ok("net_discovery " + discoveryPort);
  }
  ~Engine() {
    // Closing the input gives the engine its end of input, so it can finish by itself; it is
    // killed only if it is still running after ten seconds.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) process_.kill();
  }
  // The result of a command that must succeed.
  std::string Ok(const std::string& command) {
    // Strips the mark and the closing empty line, so "= joined Петя\n\n" gives "joined Петя". An
    // answer such as "ignored" also counts as success here.
    const std::string answer = Ask(command);
    EXPECT_EQ(answer.rfind("= ", 0), 0u) << command << " -> " << answer;
    return answer.size() >= 4 ? answer.substr(2, answer.size() - 4) : std::string();
  }
  std::string Ask(const std::string& command) {
    // An answer may arrive in several pieces, so reading goes on until the empty line that closes
    // it. If nothing more comes for 15 seconds, whatever has arrived is returned and the caller's
    // check fails.
    process_.write(QByteArray::fromStdString(command + "\n"));
    QByteArray answer;
    while (!answer.endsWith("\n\n") && process_.waitForReadyRead(15000)) answer += process_.readAll();
    return answer.toStdString();
  }
  // Owner of each square, row by row, from `field`.
  std::vector<int> Owners() {
    std::vector<int> owners;
    const std::string field = Ok("field");
    // A square is written as owner:count, so the digit before each colon is the owner: "0:0 1:1"
    // gives 0 and 1.
    for (std::size_t i = 0; i < field.size(); ++i) {
      if (field[i] == ':') owners.push_back(field[i - 1] - '0');
    }
    return owners;
  }

 private:
  QProcess process_;
};

TEST(NetworkEngines, PlayWholeGamesOverLoopback) {
  // Fixed seeds make the same squares come up in each run, so a failure can be repeated.
  for (const unsigned seed : {1u, 2u}) {
    const std::string discovery = FreeDiscoveryPort();
    Engine host(discovery), guest(discovery);
    // The answer is the port the host listens on, which the guest needs in order to join.
    const std::string port = host.Ok("net_host Маша 0");
    ASSERT_FALSE(port.empty());
    EXPECT_EQ(host.Ask("net_discovery 1").rfind("? ", 0), 0u) << "not while the session is open";
    EXPECT_NE(guest.Ok("net_sessions 127.0.0.1").find(" Маша"), std::string::npos) << "found at the named host";
    EXPECT_EQ(guest.Ok("net_join 127.0.0.1 " + port + " Петя"), "Маша");
    EXPECT_EQ(host.Ok("net_wait 5"), "joined Петя");
    EXPECT_EQ(host.Ok("net_status"), "open=1 host=1 local=1 current=1 active=1");
    EXPECT_EQ(guest.Ok("net_status"), "open=1 host=0 local=2 current=1 active=1");
    EXPECT_EQ(guest.Ok("net_play 5 3"), "ignored") << "not the guest's turn";

    std::mt19937 dice(seed);
    int moves = 0;
    for (; moves < 3000; ++moves) {
      // The host is player one and moves on even counts; the guest is player two.
      Engine& mover = moves % 2 == 0 ? host : guest;
      Engine& other = moves % 2 == 0 ? guest : host;
      const int player = moves % 2 + 1;
      const std::vector<int> owners = mover.Owners();
      ASSERT_EQ(owners.size(), 54u);
      int square = 0;
      // Draws again while the square belongs to the opponent, who is 3 - player. Empty squares and
      // the mover's own are accepted.
      do {
        square = static_cast<int>(dice() % 54);
      } while (owners[static_cast<std::size_t>(square)] == 3 - player);
      // Columns and rows count from 1 and a row has nine squares: square 22 is column 22 % 9 + 1 =
      // 5 and row 22 / 9 + 1 = 3.
      const std::string c = std::to_string(square % 9 + 1);
      const std::string r = std::to_string(square / 9 + 1);
      ASSERT_EQ(mover.Ok("net_play " + c + " " + r), "") << "move " << moves;
      // Waiting here keeps the two in step, since the other side must have played the move before
      // it picks its own. The status and board commands in the message are sent only if the check
      // fails.
      ASSERT_EQ(other.Ok("net_wait 5"), "move " + c + " " + r) << "move " << moves << "\n"
                                                               << mover.Ok("net_status") << "\n"
                                                               << other.Ok("net_status") << "\n"
                                                               << mover.Ok("showboard") << other.Ok("showboard");
      if (other.Ok("net_status").find("active=0") != std::string::npos) break;
    }
    // The loop leaves early only when the game is over, so reaching 3000 means it never ended.
    ASSERT_LT(moves, 3000) << "seed " << seed;
    EXPECT_EQ(host.Ok("field"), guest.Ok("field"));
    EXPECT_EQ(host.Ok("state"), guest.Ok("state"));
    EXPECT_NE(host.Ok("net_status").find("active=0"), std::string::npos);
    guest.Ok("net_leave");
    EXPECT_EQ(host.Ok("net_wait 5"), "left Петя");
    // Shows that leaving was reported once and that no other event was left waiting.
    EXPECT_EQ(host.Ok("net_wait 0"), "timeout");
  }
}

// Bots join at any level: each side's move chosen by its own engine, sent
// and played by the other, a level-0 bot against a searching one.
TEST(NetworkEngines, BotsPlayTheirMovesChosenAtTheLevelSet) {
  const std::string discovery = FreeDiscoveryPort();
  Engine host(discovery), guest(discovery);
  // Only the host's level is set, so the two sides choose their moves differently.
  host.Ok("level 2");
  const std::string port = host.Ok("net_host Маша 0");
  ASSERT_EQ(guest.Ok("net_join 127.0.0.1 " + port + " Петя"), "Маша");
  ASSERT_EQ(host.Ok("net_wait 5"), "joined Петя");
  EXPECT_EQ(guest.Ok("net_genmove"), "ignored") << "not the guest's turn";
  for (int moves = 0; moves < 20; ++moves) {
    Engine& mover = moves % 2 == 0 ? host : guest;
    Engine& other = moves % 2 == 0 ? guest : host;
    const std::string square = mover.Ok("net_genmove");
    // A square such as "5 3" has three characters, so this also catches "ignored".
    ASSERT_EQ(square.size(), 3u) << "move " << moves << ": " << square;
    ASSERT_EQ(other.Ok("net_wait 5"), "move " + square) << "move " << moves;
    ASSERT_EQ(host.Ok("field"), guest.Ok("field")) << "move " << moves;
  }
}

// Either side leaving in the middle of a game ends that game on both sides.
TEST(NetworkEngines, LeavingDuringAGameEndsItOnBothSides) {
  for (const bool hostLeaves : {true, false}) {
    SCOPED_TRACE(hostLeaves ? "the host leaves" : "the guest leaves");
    const std::string discovery = FreeDiscoveryPort();
    Engine host(discovery), guest(discovery);
    const std::string port = host.Ok("net_host Маша 0");
    ASSERT_EQ(guest.Ok("net_join 127.0.0.1 " + port + " Петя"), "Маша");
    ASSERT_EQ(host.Ok("net_wait 5"), "joined Петя");
    // One move is played and received first, so both sides are in the middle of the game with
    // player two to move.
    ASSERT_EQ(host.Ok("net_play 5 3"), "");
    ASSERT_EQ(guest.Ok("net_wait 5"), "move 5 3");
    Engine& leaving = hostLeaves ? host : guest;
    Engine& staying = hostLeaves ? guest : host;
    leaving.Ok("net_leave");
    // The side that left is neither open nor host any more, but local and current keep their last
    // values: 1 or 2 for the seat, and 2 for the turn.
    EXPECT_EQ(leaving.Ok("net_status"),
              std::string("open=0 host=0 local=") + (hostLeaves ? "1" : "2") + " current=2 active=0");
    EXPECT_EQ(leaving.Ok("net_play 1 1"), "ignored");
    EXPECT_EQ(staying.Ok("net_wait 5"), hostLeaves ? "left Маша" : "left Петя");
    EXPECT_NE(staying.Ok("net_status").find("active=0"), std::string::npos);
  }
}

TEST(NetworkEngines, AJoinThatFailsAnswersTheWindowsMessage) {
  Engine guest(FreeDiscoveryPort());
  const std::string answer = guest.Ask("net_join 127.0.0.1 1 Петя");
  EXPECT_EQ(answer.rfind("? ", 0), 0u) << answer;
  EXPECT_NE(answer.find("127.0.0.1"), std::string::npos) << answer;
  // Unlike after net_leave, local stays 0, because no seat was ever taken.
  EXPECT_EQ(guest.Ok("net_status"), "open=0 host=0 local=0 current=0 active=0");
}

}  // namespace
