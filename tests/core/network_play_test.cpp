// Network play in the game controller, its session a scripted stand-in:
// starting as host or guest, the opening and the host's wait as phases of
// their own (cancelled, failed, events coming meanwhile), the checks on a
// received move, the peer leaving, and giving up a network game.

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

using testing::EndOpening;
using testing::HeadlessGame;
using testing::ScriptedPeer;
using Phase = GameController::Phase;

class NetworkPlay : public ::testing::Test {
 protected:
  NetworkPlay() { headless.game.AttachPeer(&peer); }
  // The host opens the session and the guest arrives while it waits.
  void StartAsHost() {
    testing::HostWithGuest(headless.game);
    ASSERT_TRUE(headless.game.GameActive());
  }
  void StartAsGuest() {
    peer.host = false;
    peer.players = {"Петя", "Маша"};  // item 0 is always the local player
    headless.game.ChooseMode(PlayMode::Network);
  }
  const GameState& state() const { return headless.state; }

  HeadlessGame headless;
  ScriptedPeer peer;
};

TEST_F(NetworkPlay, TheHostWaitsForTheGuestThenMovesFirst) {
  headless.game.ChooseMode(PlayMode::Network);
  EXPECT_EQ(peer.opens, 1);
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::Connecting) << "the opening is under way, nothing waits";
  EXPECT_FALSE(headless.game.FieldEnabled());
  EXPECT_TRUE(headless.frontEnd.events.empty());
  EndOpening(headless.game);
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::WaitingForPeer);
  EXPECT_EQ(headless.frontEnd.events, (std::vector<std::string>{"waiting"}));
  EXPECT_TRUE(headless.frontEnd.waiting);
  EXPECT_FALSE(headless.game.GameActive());
  headless.game.PeerJoined("Петя", true);
  EXPECT_FALSE(headless.frontEnd.waiting) << "the wait ends with the guest's arrival";
  EXPECT_EQ(headless.frontEnd.events, (std::vector<std::string>{"waiting"}));
  EXPECT_EQ(state().LocalPlayer, 1);
  EXPECT_EQ(state().Position.CurrentPlayer, 1);
  EXPECT_TRUE(headless.game.NetworkGame());
  EXPECT_EQ(headless.frontEnd.names[0].typed, "Маша");
  EXPECT_EQ(headless.frontEnd.names[1].typed, "Петя");
  EXPECT_EQ(headless.game.CheckedMode(), PlayMode::Network);
  EXPECT_EQ(state().Position.Field.at(1, 1), (TCell{1, 1}));

  ASSERT_TRUE(headless.game.ClickSquare({5, 3}));
  EXPECT_EQ(peer.sent, (std::vector<std::pair<int, int>>{{5, 3}})) << "the local move goes to the peer";
  EXPECT_FALSE(headless.game.ClickSquare({4, 4})) << "now it is the peer's turn";
  headless.game.PeerMoved(4, 4);
  EXPECT_EQ(state().Position.Field.at(4, 4), (TCell{2, 1}));
  EXPECT_EQ(state().Position.CurrentPlayer, 1);
  EXPECT_EQ(peer.sent.size(), 1u) << "a received move is not sent back";
}

TEST_F(NetworkPlay, TheGuestTakesTheNamesFromTheSession) {
  StartAsGuest();
  EndOpening(headless.game);
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::PeerToMove) << "no wait on the guest's side";
  EXPECT_EQ(state().LocalPlayer, 2);
  EXPECT_FALSE(headless.game.ClickSquare({5, 3})) << "the host moves first";
  headless.game.PeerJoined("Петя", false);  // raised inside the opening
  EXPECT_EQ(headless.frontEnd.names[0].typed, "Маша");
  EXPECT_EQ(headless.frontEnd.names[1].typed, "Петя");
}

TEST_F(NetworkPlay, ACancelledWaitLeavesTheSessionOpenAndNoGame) {
  headless.game.ChooseMode(PlayMode::TwoPlayers);  // a game with a turn to take back, given up for the network
  ASSERT_TRUE(headless.game.ClickSquare({3, 3}));
  ASSERT_TRUE(headless.game.CanUndo());
  headless.game.ChooseMode(PlayMode::Network);
  EndOpening(headless.game);
  headless.game.CancelWaiting();
  EXPECT_FALSE(headless.game.CanUndo()) << "the game given up does not come back";
  EXPECT_FALSE(headless.game.CanStepBack());
  EXPECT_TRUE(headless.game.WriteDownRefusal().has_value());
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::NoGame);
  EXPECT_TRUE(peer.open);
  EXPECT_EQ(peer.closed, 0);
  EXPECT_FALSE(headless.game.GameActive());
  EXPECT_EQ(headless.game.CheckedMode(), PlayMode::Network);
  // A guest who comes later is only named; the game does not start.
  headless.game.PeerJoined("Петя", true);
  EXPECT_FALSE(headless.game.GameActive());
  EXPECT_EQ(headless.frontEnd.names[1].typed, "Петя");
  headless.game.PeerMoved(5, 5);
  EXPECT_EQ(state().Position.Field.at(5, 5), (TCell{0, 0}));
  EXPECT_EQ(headless.frontEnd.events, (std::vector<std::string>{"asked", "waiting"}));
}

TEST_F(NetworkPlay, CancellingIsHeardOnlyWhileTheHostWaits) {
  headless.game.ChooseMode(PlayMode::Network);
  headless.game.CancelWaiting();  // the dialog is still open: not waiting yet
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::Connecting);
  StartAsHost();
  headless.game.CancelWaiting();
  EXPECT_TRUE(headless.game.GameActive()) << "the game under way goes on";
}

// A failed opening shows its reason (a timeout among them); a cancelled one
// shows nothing; either way the game before goes on as it was.
TEST_F(NetworkPlay, AFailedOrCancelledOpeningChangesNothing) {
  headless.frontEnd.typedNames[0] = "Аня";
  headless.frontEnd.typedNames[1] = "Боря";
  headless.game.ChooseMode(PlayMode::TwoPlayers);
  ASSERT_TRUE(headless.game.ClickSquare({3, 3}));
  headless.frontEnd.yesNoAnswer = true;
  for (const SessionOpening& end : {SessionOpening{SessionOpening::Outcome::Failed, "Компьютер 10.0.0.9 не отвечает."},
                                    SessionOpening{SessionOpening::Outcome::Cancelled, {}}}) {
    headless.frontEnd.events.clear();
    const GameState before = state();
    const Phase phase = headless.game.CurrentPhase();
    peer.opening = end;
    headless.game.ChooseMode(PlayMode::Network);
    ASSERT_EQ(headless.game.CurrentPhase(), Phase::Connecting);
    EndOpening(headless.game, end);
    EXPECT_EQ(headless.game.CurrentPhase(), phase);
    EXPECT_EQ(state().Position.Field, before.Position.Field);
    EXPECT_EQ(headless.frontEnd.names[0].typed, "Аня");
    const std::vector<std::string> shown =
        end.message.empty() ? std::vector<std::string>{"asked"}
                            : std::vector<std::string>{"asked", "error Компьютер 10.0.0.9 не отвечает."};
    EXPECT_EQ(headless.frontEnd.events, shown);
  }
  EXPECT_EQ(headless.frontEnd.lastError, "Компьютер 10.0.0.9 не отвечает.");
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
  EXPECT_EQ(state().Position.Field, before.Position.Field) << k.name;
  EXPECT_EQ(state().Position.CurrentPlayer, before.Position.CurrentPlayer) << k.name;
  EXPECT_EQ(state().Position.Score[2], before.Position.Score[2]) << k.name;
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
  EXPECT_EQ(state().Position.Field.at(5, 5), (TCell{0, 0})) << "not inside the move being shown";
  headless.frontEnd.EndTurn(headless.game);
  EXPECT_EQ(state().Position.Field.at(5, 5), (TCell{2, 1})) << "played once the local move was shown";
  headless.game.PeerMoved(6, 6);  // out of turn, while the peer's move is shown
  headless.frontEnd.EndTurn(headless.game);
  EXPECT_EQ(state().Position.Field.at(6, 6), (TCell{0, 0})) << "no move out of turn";
  EXPECT_EQ(state().Position.CurrentPlayer, 1);
}

// The session's events while the connection dialog is still open.
TEST_F(NetworkPlay, AGuestWhoArrivesDuringTheOpeningStartsTheGameWithoutAWait) {
  headless.game.ChooseMode(PlayMode::Network);
  peer.playerCount = 2;  // in the session before the host's dialog closed
  EndOpening(headless.game);
  EXPECT_TRUE(headless.game.GameActive());
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::PersonToMove);
  EXPECT_EQ(std::count(headless.frontEnd.events.begin(), headless.frontEnd.events.end(), "waiting"), 0);
  EXPECT_EQ(headless.frontEnd.names[1].typed, "Петя");
  headless.game.PeerJoined("Петя", true);  // its arrival, told after the opening
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::PersonToMove);
  EXPECT_EQ(headless.frontEnd.names[1].typed, "Петя");
}

TEST_F(NetworkPlay, TheHostsFirstMoveDuringTheOpeningIsPlayedOnceTheGameStarts) {
  StartAsGuest();
  headless.game.PeerMoved(5, 5);
  headless.game.PeerMoved(6, 6);  // one move is kept, not two
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::Connecting);
  EXPECT_EQ(state().Position.Field.at(5, 5), (TCell{0, 0}));
  EndOpening(headless.game);
  EXPECT_EQ(state().Position.Field.at(5, 5), (TCell{1, 1}));
  EXPECT_EQ(state().Position.Field.at(6, 6), (TCell{0, 0}));
  EXPECT_EQ(state().Position.CurrentPlayer, 2) << "the guest's turn";
}

TEST_F(NetworkPlay, APeerLeavingOrMovingWhileConnectingOrWaitingChangesNothing) {
  headless.game.ChooseMode(PlayMode::Network);
  for (const Phase phase : {Phase::Connecting, Phase::WaitingForPeer}) {
    headless.frontEnd.events.clear();
    headless.game.PeerLeft("Петя");
    headless.game.SessionClosed();
    EXPECT_EQ(headless.game.CurrentPhase(), phase);
    EXPECT_TRUE(headless.frontEnd.events.empty());
    EndOpening(headless.game);
  }
  headless.game.PeerMoved(4, 4);  // the host's own turn comes first anyway
  headless.game.PeerJoined("Петя", true);
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::PersonToMove);
  EXPECT_EQ(state().Position.Field.at(4, 4), (TCell{0, 0}));
}

// A start command while the session opens or the host waits (a front end
// that does not keep it modal): the step starts again, and a cancel then
// leaves no game rather than the opening.
TEST_F(NetworkPlay, OpeningAgainGivesUpTheOpeningOrTheWait) {
  headless.game.ChooseMode(PlayMode::Network);
  EndOpening(headless.game);
  ASSERT_TRUE(headless.frontEnd.waiting);
  headless.game.NewGame();
  EXPECT_EQ(peer.opens, 2);
  EXPECT_FALSE(headless.frontEnd.waiting);
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::Connecting);
  headless.game.NewGame();
  EXPECT_EQ(peer.opens, 3);
  EndOpening(headless.game, {SessionOpening::Outcome::Cancelled, {}});
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::NoGame);
}

// The window closed (or the program ended) while the session opens or the
// host waits: the program ends without a question, and a session that opens
// after all is closed, no wait shown.
TEST_F(NetworkPlay, TheProgramEndsWhileConnectingOrWaiting) {
  headless.game.ChooseMode(PlayMode::Network);
  EXPECT_TRUE(headless.game.MayClose());
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::Closing);
  EndOpening(headless.game);
  EXPECT_EQ(peer.closed, 1);
  EXPECT_FALSE(headless.frontEnd.waiting);
  EXPECT_EQ(headless.game.CurrentPhase(), Phase::Closing);

  HeadlessGame waiting;
  ScriptedPeer other;
  waiting.game.AttachPeer(&other);
  waiting.game.ChooseMode(PlayMode::Network);
  EndOpening(waiting.game);
  waiting.game.RequestExit();
  EXPECT_EQ(waiting.frontEnd.programEnded, 1);
  EXPECT_EQ(waiting.frontEnd.questions, 0);
  waiting.game.PeerJoined("Петя", true);
  EXPECT_EQ(waiting.game.CurrentPhase(), Phase::Closing) << "no game starts";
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
