// Network play in the game controller, its session a scripted stand-in:
// starting as host or guest, the checks on a received move, the peer
// leaving, and giving up a network game.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game/game_controller.h"
#include "support/scripted_front_end.h"
#include "support/scripted_peer.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using testing::ScriptedPeer;

class NetworkPlay : public ::testing::Test {
 protected:
  NetworkPlay() { headless.game.AttachPeer(&peer); }
  // The host opens the session and the guest arrives while it waits.
  void StartAsHost() {
    headless.frontEnd.duringWait = [&] { headless.game.PeerJoined("Петя", true); };
    headless.game.ChooseMode(PlayMode::Network);
    ASSERT_TRUE(headless.game.GameActive());
  }
  GameState& state() { return headless.state; }

  HeadlessGame headless;
  ScriptedPeer peer;
};

TEST_F(NetworkPlay, TheHostWaitsForTheGuestThenMovesFirst) {
  StartAsHost();
  EXPECT_EQ(headless.frontEnd.events, (std::vector<std::string>{"waiting"}));
  EXPECT_EQ(state().LocalPlayer, 1);
  EXPECT_EQ(state().CurrentPlayer, 1);
  EXPECT_TRUE(headless.game.NetworkGame());
  EXPECT_EQ(headless.frontEnd.names[0].typed, "Маша");
  EXPECT_EQ(headless.frontEnd.names[1].typed, "Петя");
  EXPECT_EQ(headless.game.CheckedMode(), PlayMode::Network);
  EXPECT_EQ(state().Field.at(1, 1), (TCell{1, 1}));

  ASSERT_TRUE(headless.game.ClickSquare({5, 3}));
  EXPECT_EQ(peer.sent, (std::vector<std::pair<int, int>>{{5, 3}})) << "the local move goes to the peer";
  EXPECT_FALSE(headless.game.ClickSquare({4, 4})) << "now it is the peer's turn";
  headless.game.PeerMoved(4, 4);
  EXPECT_EQ(state().Field.at(4, 4), (TCell{2, 1}));
  EXPECT_EQ(state().CurrentPlayer, 1);
  EXPECT_EQ(peer.sent.size(), 1u) << "a received move is not sent back";
}

TEST_F(NetworkPlay, TheGuestTakesTheNamesFromTheSession) {
  peer.host = false;
  peer.players = {"Петя", "Маша"};  // item 0 is always the local player
  headless.game.ChooseMode(PlayMode::Network);
  EXPECT_EQ(state().LocalPlayer, 2);
  EXPECT_FALSE(headless.game.ClickSquare({5, 3})) << "the host moves first";
  headless.game.PeerJoined("Петя", false);  // raised inside the opening
  EXPECT_EQ(headless.frontEnd.names[0].typed, "Маша");
  EXPECT_EQ(headless.frontEnd.names[1].typed, "Петя");
}

TEST_F(NetworkPlay, ACancelledWaitLeavesTheSessionOpenAndNoGame) {
  headless.game.ChooseMode(PlayMode::Network);
  EXPECT_TRUE(peer.open);
  EXPECT_FALSE(headless.game.GameActive());
  EXPECT_EQ(headless.game.CheckedMode(), PlayMode::Network);
}

TEST_F(NetworkPlay, AFailedOpeningIsShownAndChangesNothing) {
  peer.opening = {SessionOpening::Outcome::Failed, "Компьютер 10.0.0.9 не отвечает."};
  headless.game.ChooseMode(PlayMode::Network);
  EXPECT_EQ(headless.frontEnd.events, (std::vector<std::string>{"error Компьютер 10.0.0.9 не отвечает."}));
  EXPECT_FALSE(headless.game.GameActive());
  peer.opening = {SessionOpening::Outcome::Cancelled, {}};
  headless.frontEnd.events.clear();
  headless.game.ChooseMode(PlayMode::Network);
  EXPECT_TRUE(headless.frontEnd.events.empty()) << "a cancelled dialog shows nothing";
}

struct ReceivedCase {
  const char* name;
  int column, row;
  bool hostMovedFirst;  // the move comes in the peer's turn
};

class ReceivedMove : public NetworkPlay, public ::testing::WithParamInterface<ReceivedCase> {};

TEST_P(ReceivedMove, OutOfTurnOffTheFieldOrOnTheHostsSquareIsIgnored) {
  const ReceivedCase& k = GetParam();
  StartAsHost();
  if (k.hostMovedFirst) {
    ASSERT_TRUE(headless.game.ClickSquare({3, 3}));
  }
  const GameState before = state();
  headless.game.PeerMoved(k.column, k.row);
  EXPECT_EQ(state().Field, before.Field) << k.name;
  EXPECT_EQ(state().CurrentPlayer, before.CurrentPlayer) << k.name;
  EXPECT_EQ(state().Score[2], before.Score[2]) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReceivedMove,
                         ::testing::Values(ReceivedCase{"in the host's turn", 5, 5, false},
                                           ReceivedCase{"column 0", 0, 3, true}, ReceivedCase{"column 10", 10, 3, true},
                                           ReceivedCase{"row 0", 5, 0, true}, ReceivedCase{"row 7", 5, 7, true},
                                           ReceivedCase{"the host's square", 3, 3, true},
                                           ReceivedCase{"the host's corner", 1, 1, true}),
                         [](const ::testing::TestParamInfo<ReceivedCase>& p) {
                           return testing::CaseName(p.param.name);
                         });

TEST_F(NetworkPlay, AMoveArrivingWhileAMoveIsShownWaitsForItsEnd) {
  StartAsHost();
  headless.frontEnd.turnsTakeTime = true;
  ASSERT_TRUE(headless.game.ClickSquare({3, 3}));
  // The peer answers while the local move is still being shown.
  headless.game.PeerMoved(5, 5);
  EXPECT_EQ(state().Field.at(5, 5), (TCell{0, 0})) << "not inside the move being shown";
  headless.frontEnd.EndTurn(headless.game);
  EXPECT_EQ(state().Field.at(5, 5), (TCell{2, 1})) << "played once the local move was shown";
  headless.game.PeerMoved(6, 6);  // out of turn, while the peer's move is shown
  headless.frontEnd.EndTurn(headless.game);
  EXPECT_EQ(state().Field.at(6, 6), (TCell{0, 0})) << "no move out of turn";
  EXPECT_EQ(state().CurrentPlayer, 1);
}

// Events the session hands over while the connection dialog is still open:
// the game takes them once the opening is over.
TEST_F(NetworkPlay, AGuestWhoArrivesDuringTheOpeningStartsTheGameWithoutAWait) {
  peer.duringOpening = [&] { headless.game.PeerJoined("Петя", true); };
  headless.game.ChooseMode(PlayMode::Network);
  EXPECT_TRUE(headless.game.GameActive());
  EXPECT_EQ(std::count(headless.frontEnd.events.begin(), headless.frontEnd.events.end(), "waiting"), 0);
  EXPECT_EQ(headless.frontEnd.names[1].typed, "Петя");
}

TEST_F(NetworkPlay, TheHostsFirstMoveDuringTheOpeningIsPlayedOnceTheGameStarts) {
  peer.host = false;
  peer.players = {"Петя", "Маша"};
  peer.duringOpening = [&] {
    headless.game.PeerMoved(5, 5);
    EXPECT_EQ(headless.game.CurrentPhase(), GameController::Phase::Connecting);
  };
  headless.game.ChooseMode(PlayMode::Network);
  EXPECT_EQ(state().Field.at(5, 5), (TCell{1, 1}));
  EXPECT_EQ(state().CurrentPlayer, 2) << "the guest's turn";
}

TEST_F(NetworkPlay, ThePeerLeavingEndsOnlyANetworkGame) {
  StartAsHost();
  headless.game.PeerLeft("Петя");
  EXPECT_FALSE(headless.game.GameActive());
  EXPECT_EQ(headless.frontEnd.events.back(), "left Петя");
  headless.game.PeerLeft("Петя");
  EXPECT_EQ(headless.frontEnd.events.back(), "left Петя");
  EXPECT_EQ(headless.frontEnd.events.size(), 2u) << "after the game, nothing is shown";

  headless.game.ChooseMode(PlayMode::Single);  // single play while the session stays open
  headless.frontEnd.events.clear();
  headless.game.PeerLeft("Петя");
  EXPECT_TRUE(headless.game.GameActive()) << "a tournament goes on";
  EXPECT_TRUE(headless.frontEnd.events.empty());
}

TEST_F(NetworkPlay, GivingUpClosesTheSessionOnlyOnYes) {
  StartAsHost();
  ASSERT_TRUE(headless.game.ClickSquare({3, 3}));
  headless.frontEnd.yesNoAnswer = false;
  headless.game.ChooseMode(PlayMode::TwoPlayers);
  EXPECT_TRUE(peer.open) << "No: the session and the game go on";
  EXPECT_TRUE(headless.game.NetworkGame());
  headless.frontEnd.yesNoAnswer = true;
  headless.frontEnd.namesAnswer = false;
  headless.game.ChooseMode(PlayMode::TwoPlayers);
  EXPECT_EQ(peer.closed, 1);
  EXPECT_FALSE(peer.open);
}

}  // namespace
}  // namespace bramblox
