// A network game hosted by the game controller, its peer a raw socket that
// sends what it likes: blocks that are not moves, out of turn, off the field
// or on the host's square change nothing; the one good move is played; an
// oversized frame ends the connection as the peer leaving.

#include <gtest/gtest.h>

#include <QTcpSocket>

#include "core/game/game_controller.h"
#include "net/dxplay.h"
#include "net/dxplay_peer.h"
#include "net/wire/frames.h"
#include "net/wire/move_message.h"
#include "session_fixture.h"
#include "support/scripted_front_end.h"

namespace bramblox::testing {
namespace {

QByteArray Encoded(const wire::Frame& frame) {
  const wire::Bytes bytes = wire::EncodeFrame(frame);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray Block(std::initializer_list<int> bytes) {
  wire::Bytes block;
  for (const int b : bytes) block.push_back(static_cast<std::uint8_t>(b));
  return Encoded(wire::MessageFrame(block));
}

QByteArray Move(int type, int column, int row) {
  return Block({type, 0, 0, 0, column, row, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

class HostedNetworkGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ConnectSessionEvents(play.play, headless.game);
    headless.game.AttachPeer(&peer);
    headless.game.ChooseMode(PlayMode::Network);
    ASSERT_TRUE(WaitUntil([&] { return headless.frontEnd.waiting; })) << "the host waits for its guest";
    socket.connectToHost(QHostAddress::LocalHost, play.play.SessionPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    const auto identity = wire::ParseIdentity("{50004010-0200-0700-00D0-000000001010}");
    socket.write(Encoded(wire::HelloFrame(*identity, "Чужой")));
    ASSERT_TRUE(WaitUntil([&] { return headless.game.GameActive(); })) << "the peer's hello was taken";
    EXPECT_FALSE(headless.frontEnd.waiting);
    ASSERT_TRUE(headless.game.NetworkGame());
    ASSERT_EQ(headless.state.LocalPlayer, 1);
    EXPECT_EQ(headless.frontEnd.names[1].typed, "Чужой");
  }
  // Sends, then gives the host time to take it.
  void Send(const QByteArray& bytes) {
    socket.write(bytes);
    socket.flush();
    RunFor(100);
  }

  LoopbackPlay play{FreePort()};
  ScriptedChooser hosting{[](SessionConnector& connector) {
    connector.Chosen(Outcome(connector.CreateSession({QStringLiteral("Партия"), QStringLiteral("Маша"), 0})));
  }};
  TDXPlayPeer peer{play.play, hosting};
  HeadlessGame headless;
  QTcpSocket socket;
};

TEST_F(HostedNetworkGame, OnlyALegalMoveInTurnIsPlayed) {
  const GameState& s = headless.state;
  Send(Move(0, 5, 3));
  EXPECT_EQ(s.Position.Field.at(5, 3), (TCell{0, 0})) << "out of turn: it is the host's move";

  ASSERT_TRUE(headless.game.ClickSquare({3, 3}));
  ASSERT_EQ(s.Position.CurrentPlayer, 2);
  ASSERT_TRUE(WaitUntil([&] { return socket.bytesAvailable() > 0; })) << "the host's move was sent";

  const TField before = s.Position.Field;
  const struct {
    const char* name;
    QByteArray bytes;
  } ignored[] = {
      {"a block of 5 bytes", Block({0, 0, 0, 0, 5})},
      {"another type", Move(1, 5, 3)},
      {"column 0", Move(0, 0, 3)},
      {"column 10", Move(0, 10, 3)},
      {"row 0", Move(0, 5, 0)},
      {"row 7", Move(0, 5, 7)},
      {"the host's square", Move(0, 3, 3)},
  };
  for (const auto& k : ignored) {
    Send(k.bytes);
    EXPECT_EQ(s.Position.Field, before) << k.name;
    EXPECT_EQ(s.Position.CurrentPlayer, 2) << k.name;
    EXPECT_TRUE(headless.game.GameActive()) << k.name;
  }

  Send(Move(0, 8, 5));
  EXPECT_EQ(s.Position.Field.at(8, 5), (TCell{2, 1})) << "the legal move is played";
  EXPECT_EQ(s.Position.CurrentPlayer, 1) << "and the turn comes back";

  // A frame longer than any the game sends: the peer is taken for gone.
  QByteArray oversized(2 + 400, '\0');
  oversized[0] = static_cast<char>(400 & 0xFF);
  oversized[1] = static_cast<char>(400 >> 8);
  const TField played = s.Position.Field;
  Send(oversized);
  ASSERT_TRUE(WaitUntil([&] { return !headless.game.GameActive(); }));
  EXPECT_EQ(s.Position.Field, played);
  EXPECT_EQ(headless.frontEnd.events.back(), "left Чужой");
}

}  // namespace
}  // namespace bramblox::testing
