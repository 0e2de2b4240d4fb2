/*
 * Drives GameController without a window and checks how games start, run, are interrupted and end.
 * A test builds a HeadlessGame, brings the controller to a position or phase, sends it commands
 * and compares the resulting state with what the scripted front end recorded. Without
 * turnsTakeTime a turn is shown and finished within the click that plays it; with it, the phase
 * stays at ShowingMove until EndTurn. Small helper functions build on one another to reach a phase
 * and also serve as entries in the parameter tables. Answers to questions come from flags set
 * beforehand, or from explicit calls when questions are left open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game/game_controller.h"
#include "support/scripted_front_end.h"
#include "support/scripted_peer.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using testing::ScriptedPeer;
using Phase = GameController::Phase;

// A two-player game just started from the corners.
class TwoPlayerGame : public ::testing::Test {
 protected:
  // Starting the game itself switches the field and shows a player, so the records are emptied
  // afterwards. The tests can then compare whole lists and see just what their own clicks caused.
  void SetUp() override {
    game.ChooseMode(PlayMode::TwoPlayers);
    window.events.clear();
    window.fieldSwitches.clear();
    window.playersShown.clear();
  }

  // Must stay the first member: the three references below bind to its parts, and members are
  // initialised in the order of declaration.
  HeadlessGame headless;
  GameController& game = headless.game;
  const GameState& state = headless.state;
  HeadlessFrontEnd& window = headless.frontEnd;
};

TEST_F(TwoPlayerGame, StartsFromTheCornersWithPlayerOneToMove) {
  EXPECT_EQ(state.Position.Field.at(1, 1), (TCell{1, 1}));
  EXPECT_EQ(state.Position.Field.at(9, 6), (TCell{2, 1}));
  EXPECT_EQ(state.Progress.Game(), 1);
  EXPECT_EQ(state.Position.CurrentPlayer, 1);
  EXPECT_TRUE(game.GameActive());
  EXPECT_EQ(game.Kind(), GameKind::TwoPlayers);
  EXPECT_TRUE(window.fieldEnabled);
  EXPECT_EQ(window.marked, PlayMode::TwoPlayers);
  EXPECT_EQ(window.names[0], (PlayerName{NameRole::Typed, "Игрок 1"}));
}

// The turn finishes inside ClickSquare here, so one call is enough to see the chip placed, the
// score counted, the field switched off and on, and player 2 shown as next.
TEST_F(TwoPlayerGame, MovePlaysScoresAndPassesTheTurn) {
  EXPECT_TRUE(game.ClickSquare({5, 3}));
  EXPECT_EQ(state.Position.Field.at(5, 3), (TCell{1, 1}));
  EXPECT_EQ(state.Position.MoveNumber, 1);
  EXPECT_EQ(state.TotalMoves, 1);
  EXPECT_EQ(state.Position.CurrentPlayer, 2);
  EXPECT_EQ(state.Position.Score[1], 4) << "2 chips + 2 squares + nothing captured";
  EXPECT_EQ(window.fieldSwitches, (std::vector<bool>{false, true})) << "off while the turn is shown";
  ASSERT_EQ(window.turns.size(), 1u);
  const MoveRecord& move = window.turns[0].moves.at(0);
  EXPECT_TRUE(move.quiet);
  EXPECT_EQ(move.changes, (std::vector<SquareChange>{{{5, 3}, {1, 1}}}));
  EXPECT_EQ(move.WaveCount(), 1u);
  EXPECT_EQ(window.playersShown, (std::vector<Player>{2}));

  // MoveNumber and TotalMoves go up with player 1's moves. After (5, 3) and (4, 4) two turns have
  // been played, yet both counters still read 1 and player 1 is to move again.
  EXPECT_TRUE(game.ClickSquare({4, 4}));
  EXPECT_EQ(state.Position.MoveNumber, 1) << "player 2's moves are not counted";
  EXPECT_EQ(state.TotalMoves, 1);
  EXPECT_EQ(state.Position.CurrentPlayer, 1);
}

// A refused click has to leave no trace at all: no turn shown, no counter moved, and the field not
// even switched off for a moment, which would show as an entry in fieldSwitches.
TEST_F(TwoPlayerGame, OpponentSquareIsIgnored) {
  const GameState before = state;
  EXPECT_FALSE(game.ClickSquare({9, 6}));
  EXPECT_EQ(state.Position.Field, before.Position.Field);
  EXPECT_EQ(state.Position.MoveNumber, 0);
  EXPECT_EQ(state.Position.CurrentPlayer, 1);
  EXPECT_TRUE(window.turns.empty());
  EXPECT_TRUE(window.fieldSwitches.empty());
}

TEST_F(TwoPlayerGame, TakingTheLastChipWinsAndKeepsTheFieldDisabled) {
  // Player 2 owns a single chip, in the corner (9, 6). With three chips of player 1 on the
  // neighbouring edge square, one more chip there spills over and captures that corner, which ends
  // the game in one click.
  headless.SetUpPosition([&](GameState& s) { s.Position.Field.at(8, 6) = {1, 3}; });
  EXPECT_TRUE(game.ClickSquare({8, 6}));
  EXPECT_EQ(state.Position.Field.at(9, 6).Owner, 1);
  EXPECT_FALSE(game.GameActive());
  EXPECT_EQ(game.CurrentPhase(), Phase::GameOver);
  EXPECT_EQ(state.Position.CurrentPlayer, 1) << "the turn does not pass after the last move";
  // A normal move records false and then true. Here the true is absent, because the field is not
  // given back once the game is over.
  EXPECT_EQ(window.fieldSwitches, (std::vector<bool>{false}));
  EXPECT_EQ(window.events.back(), "winner 1");
  EXPECT_EQ(window.turns.at(0).moves.at(0).WaveCount(), 1u) << "one wave";
}

// Choosing a mode moves the menu mark first and replaces the game last. If the names are cancelled
// in between, the tournament must survive with its board, its kind and its move count, although
// the mark already points to the other mode.
TEST(TwoPlayers, CancelledNamesLeaveTheRunningGame) {
  HeadlessGame headless;
  const GameState& state = headless.state;
  HeadlessFrontEnd& window = headless.frontEnd;
  headless.game.ChooseMode(PlayMode::Single);
  headless.SetUpPosition([&](GameState& s) {
    s.Position.Field.at(4, 4) = {1, 2};
    s.TotalMoves = 12;
  });
  // The give-up question would be answered with yes, so the cancelled names are what keeps the old
  // game alive.
  window.namesAnswer = false;
  window.yesNoAnswer = true;
  headless.game.ChooseMode(PlayMode::TwoPlayers);
  EXPECT_EQ(window.marked, PlayMode::TwoPlayers) << "the mark moves whatever the answer";
  EXPECT_EQ(state.Position.Field.at(4, 4), (TCell{1, 2}));
  EXPECT_EQ(headless.game.Kind(), GameKind::Tournament);
  EXPECT_EQ(state.TotalMoves, 12);
}

TEST(TwoPlayers, ResetEveryCounterOfThePreviousGame) {
  HeadlessGame headless;
  const GameState& state = headless.state;
  // Each value is set to something a fresh game cannot have, such as score -3 or game 5, so a
  // counter that the start forgets to reset shows up below. A new counter in the state needs a
  // line here and a check after the start.
  headless.SetUpPosition([&](GameState& s) {
    s.Position.Score[1] = 50;
    s.Position.Score[2] = -3;
    s.Progress.SetContinues(3);
    s.Progress.SetGame(5);
    s.Position.MoveNumber = s.TotalMoves = 40;
    s.Position.CurrentPlayer = 2;
    s.Position.Field.at(5, 5) = {2, 3};
  });
  headless.game.ChooseMode(PlayMode::TwoPlayers);
  EXPECT_EQ(state.Position.Score[1], 0);
  EXPECT_EQ(state.Position.Score[2], 0);
  EXPECT_EQ(state.Progress.Continues(), 0);
  EXPECT_EQ(state.Progress.Game(), 1);
  EXPECT_EQ(state.Position.MoveNumber, 0);
  EXPECT_EQ(state.TotalMoves, 0);
  EXPECT_EQ(state.Position.CurrentPlayer, 1);
  EXPECT_FALSE(headless.game.NetworkGame());
  EXPECT_EQ(state.Position.Field.at(5, 5), (TCell{0, 0}));
  // The totals must agree with the fresh board: one corner square with one chip for each player,
  // with nothing left over from the three chips put on (5, 5).
  EXPECT_EQ(state.Position.ChipTotal[2], 1);
  EXPECT_EQ(state.Position.CellTotal[1], 1);
}

// NewGame follows the checked mode, not the kind of game that is running. The counters are
// cumulative: namesAsked goes 0, 1 (cancelled), 2 (accepted), stays at 2 after No, and reaches 3
// after Yes.
TEST(NewGame, RestartsTheCheckedMode) {
  HeadlessGame headless;
  HeadlessFrontEnd& window = headless.frontEnd;
  GameController& game = headless.game;
  ASSERT_EQ(game.CheckedMode(), PlayMode::Single);
  game.NewGame();
  EXPECT_EQ(window.namesAsked, 0);
  EXPECT_TRUE(game.GameActive()) << "a tournament starts, without a question";
  EXPECT_EQ(window.questions, 0);
  EXPECT_EQ(window.names[1].role, NameRole::Computer);

  window.namesAnswer = false;
  game.ChooseMode(PlayMode::TwoPlayers);
  EXPECT_EQ(game.CheckedMode(), PlayMode::TwoPlayers) << "the mark moves whatever the answer";
  window.namesAnswer = true;
  // The tournament is still running at this point, but no move has been made in it, so it is
  // replaced without a question. That is why the count of questions is 1, and not 2, after the
  // next NewGame.
  game.NewGame();
  EXPECT_EQ(window.namesAsked, 2);
  EXPECT_TRUE(game.GameActive());
  EXPECT_EQ(window.names[0].typed, "Игрок 1");

  // A running two-player game is asked about even before its first move, unlike the first game of
  // a tournament.
  window.yesNoAnswer = false;
  game.NewGame();
  EXPECT_EQ(window.questions, 1);
  EXPECT_EQ(window.namesAsked, 2) << "No keeps the game";

  window.yesNoAnswer = true;
  game.NewGame();
  EXPECT_EQ(window.namesAsked, 3) << "Yes asks the names again";
}

// Whether the running game is given up for a new one, and when that is asked.
struct AbortCase {
  // Also becomes part of the test's name, so two cases may not share one.
  const char* name;
  std::function<void(HeadlessGame&)> arrange;
  bool asks;
  // Handed to the front end before the command; it has no influence in cases where nothing is
  // asked.
  bool answer;
  bool replaced;  // a new game started
};

class GiveUpCases : public ::testing::TestWithParam<AbortCase> {};

// The number of times names are asked stands for the replacement: the two-player start asks for
// them once it has got past the old game, and not at all if the old game stays.
TEST_P(GiveUpCases, AsksOnlyWhenAGameIsUnderWay) {
  const AbortCase& k = GetParam();
  HeadlessGame headless;
  k.arrange(headless);
  headless.frontEnd.yesNoAnswer = k.answer;
  // Arranging a two-player game asks for names as well, so both counters are set back to zero
  // before the command under test.
  headless.frontEnd.namesAsked = 0;
  headless.frontEnd.questions = 0;
  headless.game.ChooseMode(PlayMode::TwoPlayers);
  EXPECT_EQ(headless.frontEnd.questions, k.asks ? 1 : 0) << k.name;
  EXPECT_EQ(headless.frontEnd.namesAsked, k.replaced ? 1 : 0) << k.name;
}

// This and the next function have the signature of the table's arrange field, so they can be
// entered there by name or called from a longer arrangement.
void Tournament(HeadlessGame& h) { h.game.ChooseMode(PlayMode::Single); }
void TwoPlayers(HeadlessGame& h) { h.game.ChooseMode(PlayMode::TwoPlayers); }

// The cases fix the rule: a tournament counts as under way after a move or once it is past game 1,
// and a two-player game from its start until it is over. Names of gtest cases may hold just
// letters, digits and underscores, so the phrases with spaces and commas go through CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, GiveUpCases,
                         ::testing::Values(AbortCase{"after start-up", [](HeadlessGame&) {}, false, false, true},
                                           AbortCase{"first game, no move yet", Tournament, false, false, true},
                                           AbortCase{"first game after a move, No",
                                                     [](HeadlessGame& h) {
                                                       Tournament(h);
                                                       h.game.ClickSquare({5, 3});
                                                     },
                                                     true, false, false},
                                           AbortCase{"game 4, Yes",
                                                     [](HeadlessGame& h) {
                                                       Tournament(h);
                                                       // No move is played here; having reached game 4 is
                                                       // enough for the question to come.
                                                       h.SetUpPosition([&](GameState& s) { s.Progress.SetGame(4); });
                                                     },
                                                     true, true, true},
                                           AbortCase{"two players, running, No", TwoPlayers, true, false, false},
                                           AbortCase{"two players, running, Yes", TwoPlayers, true, true, true},
                                           AbortCase{"two players, game over",
                                                     [](HeadlessGame& h) {
                                                       TwoPlayers(h);
                                                       h.SetUpPosition([&](GameState& s) {
                                                         s.Position.Field.at(8, 6) = {1, 3};
                                                       });
                                                       // Turns take no time in this test, so the winning
                                                       // click also ends the game, and a finished game is
                                                       // replaced without asking.
                                                       h.game.ClickSquare({8, 6});
                                                     },
                                                     false, false, true},
                                           AbortCase{"demo running",
                                                     [](HeadlessGame& h) {
                                                       // Keeps the demo's first move on show while the
                                                       // command arrives. The command is then used up by
                                                       // stopping the demo: nothing is asked and no new
                                                       // game starts, even though the prepared answer is
                                                       // yes.
                                                       h.frontEnd.turnsTakeTime = true;
                                                       h.game.StartDemo();
                                                     },
                                                     false, true, false}),
                         [](const ::testing::TestParamInfo<AbortCase>& p) { return testing::CaseName(p.param.name); });

// The controller's states and events: each event in each state where it can
// arrive, what state follows and what the front end is asked to do.
struct Transition {
  const char* name;
  std::function<void(HeadlessGame&)> arrange;  // reaches the state
  // Checked before the event is sent, so a wrong arrangement fails as such and is not mistaken for
  // a wrong transition.
  Phase before;
  std::function<void(HeadlessGame&)> event;
  Phase after;
  // Compared as a whole list: an additional event, a missing one or a different order fails the
  // row.
  std::vector<std::string> effects;  // front-end events the event caused
  // How often the front end is told to end the program. Rows that leave it out expect zero.
  int programEnded = 0;
};

class StateMachine : public ::testing::TestWithParam<Transition> {};

TEST_P(StateMachine, EventMovesTheStateAsTheTableSays) {
  const Transition& k = GetParam();
  HeadlessGame headless;
  ScriptedPeer peer;
  headless.game.AttachPeer(&peer);
  // Both flags have to be set before arrange runs. The first makes ShowingMove and Demo last until
  // EndTurn, so that events can arrive during them; the second lets shown turns appear among the
  // events, as in "turn 2".
  headless.frontEnd.turnsTakeTime = true;
  headless.frontEnd.listTurns = true;
  k.arrange(headless);
  ASSERT_EQ(headless.game.CurrentPhase(), k.before) << k.name;
  // What the arrangement caused is dropped here, so a row's effects begin with its event. The
  // winning move, for example, is played while arranging, and its row lists "winner 1" alone.
  headless.frontEnd.events.clear();
  headless.frontEnd.programEnded = 0;
  k.event(headless);
  EXPECT_EQ(headless.game.CurrentPhase(), k.after) << k.name;
  EXPECT_EQ(headless.frontEnd.events, k.effects) << k.name;
  EXPECT_EQ(headless.frontEnd.programEnded, k.programEnded) << k.name;
}

// Stands for the front end reporting that the turn has been shown to its end, the signal that lets
// the controller pass the turn or declare the winner.
void EndTurn(HeadlessGame& h) { h.frontEnd.EndTurn(h.game); }
void Click(HeadlessGame& h) { h.game.ClickSquare({5, 3}); }
void NewGame(HeadlessGame& h) { h.game.NewGame(); }
void Exit(HeadlessGame& h) { h.game.RequestExit(); }
// The controller gives its consent through MayClose's return value and does not tell the front end
// to end the program, so these rows expect 0 where the Exit rows expect 1.
void CloseBox(HeadlessGame& h) { h.game.MayClose(); }
void PeerMoves(HeadlessGame& h) { h.game.PeerMoved(4, 4); }
void PeerLeaves(HeadlessGame& h) { h.game.PeerLeft("Петя"); }

// Leaves (5, 3) in player 1's hands with player 2 to move. Click would therefore hit an opponent's
// square and be ignored, which is why moves from this state go to (4, 4).
void PersonToMove(HeadlessGame& h) {
  TwoPlayers(h);
  Click(h);
  EndTurn(h);  // player 2 to move, a game under way
}
// Player 2's move has been played but its showing is not finished, so the phase remains
// ShowingMove.
void ShowingMove(HeadlessGame& h) {
  PersonToMove(h);
  h.game.ClickSquare({4, 4});
}
void Demo(HeadlessGame& h) { h.game.StartDemo(); }
// The closing EndTurn is needed: while the winning move is still being shown the phase is
// ShowingMove, and the winner is not yet announced.
void GameOver(HeadlessGame& h) {
  TwoPlayers(h);
  h.SetUpPosition([&](GameState& s) { s.Position.Field.at(8, 6) = {1, 3}; });
  h.game.ClickSquare({8, 6});
  EndTurn(h);
}
void Closing(HeadlessGame& h) { h.game.RequestExit(); }
// A network game as host, the guest arriving while it waits.
void Hosting(HeadlessGame& h) { testing::HostWithGuest(h.game); }
// The host's session being opened, then waiting for its guest.
void Connecting(HeadlessGame& h) { h.game.ChooseMode(PlayMode::Network); }
void Waiting(HeadlessGame& h) {
  Connecting(h);
  testing::EndOpening(h.game);
}
void Opened(HeadlessGame& h) { testing::EndOpening(h.game); }
void GuestArrives(HeadlessGame& h) { h.game.PeerJoined("Петя", true); }
void Cancel(HeadlessGame& h) { h.game.CancelWaiting(); }
// The host is player 1 and moves first. Once that move has been shown, the turn belongs to the
// peer and local clicks are ignored.
void PeerToMove(HeadlessGame& h) {
  Hosting(h);
  Click(h);
  EndTurn(h);
}
void ShowingLocalMove(HeadlessGame& h) {
  Hosting(h);
  Click(h);
}

// Each row reads: name, arrangement, phase before, event, phase after, front-end events, and
// program ends if there are any. The give-up question is answered with the front end's default,
// which is yes, as the exit rows that end in Closing show. A new phase or event needs a row for
// each pairing that can occur.
const Transition kTransitions[] = {
    // A click
    {"no game, click", [](HeadlessGame&) {}, Phase::NoGame, Click, Phase::NoGame, {}},
    {"person to move, click",
     PersonToMove,
     Phase::PersonToMove,
     [](HeadlessGame& h) {
       h.game.ClickSquare({4, 4});
     },
     Phase::ShowingMove,
     {"turn 2"}},
    {"showing a move, click", ShowingMove, Phase::ShowingMove, Click, Phase::ShowingMove, {}},
    {"demo, click stops it after its move",
     Demo,
     Phase::Demo,
     [](HeadlessGame& h) {
       // The click only requests the stop. The move on show still runs to its end, and EndTurn
       // then leads to NoGame instead of playing the next demo move.
       Click(h);
       EndTurn(h);
     },
     Phase::NoGame,
     {}},
    {"game over, click", GameOver, Phase::GameOver, Click, Phase::GameOver, {}},
    {"peer to move, click", PeerToMove, Phase::PeerToMove, Click, Phase::PeerToMove, {}},
    {"closing, click", Closing, Phase::Closing, Click, Phase::Closing, {}},
    // The end of the turn shown
    {"showing a move, its end", ShowingMove, Phase::ShowingMove, EndTurn, Phase::PersonToMove, {}},
    {"showing the winning move, its end",
     [](HeadlessGame& h) {
       TwoPlayers(h);
       h.SetUpPosition([&](GameState& s) { s.Position.Field.at(8, 6) = {1, 3}; });
       h.game.ClickSquare({8, 6});
     },
     Phase::ShowingMove,
     EndTurn,
     Phase::GameOver,
     {"winner 1"}},
    {"demo, a move's end plays the next", Demo, Phase::Demo, EndTurn, Phase::Demo, {"turn 2"}},
    {"no game, a stray end", [](HeadlessGame&) {}, Phase::NoGame, EndTurn, Phase::NoGame, {}},
    // A command
    {"no game, new", [](HeadlessGame&) {}, Phase::NoGame, NewGame, Phase::PersonToMove, {"game 1"}},
    {"person to move, new asks", PersonToMove, Phase::PersonToMove, NewGame, Phase::PersonToMove, {"asked"}},
    {"showing a move, new is refused", ShowingMove, Phase::ShowingMove, NewGame, Phase::ShowingMove, {}},
    {"demo, new stops it",
     Demo,
     Phase::Demo,
     [](HeadlessGame& h) {
       // A start command during the demo behaves like a click: it stops the demo and starts
       // nothing, hence NoGame and no "game 1".
       NewGame(h);
       EndTurn(h);
     },
     Phase::NoGame,
     {}},
    {"game over, new asks nothing",
     GameOver,
     Phase::GameOver,
     [](HeadlessGame& h) { h.game.ChooseMode(PlayMode::Single); },
     Phase::PersonToMove,
     {"game 1"}},
    // The end of the program
    {"no game, exit", [](HeadlessGame&) {}, Phase::NoGame, Exit, Phase::Closing, {}, 1},
    {"person to move, exit asks", PersonToMove, Phase::PersonToMove, Exit, Phase::Closing, {"asked"}, 1},
    {"showing a move, exit finishes it at once and asks",
     ShowingMove,
     Phase::ShowingMove,
     [](HeadlessGame& h) {
       // Exit does not wait for the animation. The turn is completed first, so if the person
       // answers No, the game can go on from a whole position.
       Exit(h);
       EXPECT_EQ(h.state.Position.CurrentPlayer, 1) << "the turn passed before the question";
       EndTurn(h);  // a late end of the turn finished changes nothing
     },
     Phase::Closing,
     {"asked"},
     1},
    {"showing a move, the close box finishes it at once and asks",
     ShowingMove,
     Phase::ShowingMove,
     [](HeadlessGame& h) { EXPECT_TRUE(h.game.MayClose()); },
     Phase::Closing,
     {"asked"},
     0},
    {"showing the winning move, exit tells the winner first",
     [](HeadlessGame& h) {
       // Finishing the winning turn ends the game, so the winner is announced and the question
       // falls away: a finished game has nothing to give up.
       TwoPlayers(h);
       h.SetUpPosition([&](GameState& s) { s.Position.Field.at(8, 6) = {1, 3}; });
       h.game.ClickSquare({8, 6});
     },
     Phase::ShowingMove,
     Exit,
     Phase::Closing,
     {"winner 1"},
     1},
    {"demo, exit asks nothing", Demo, Phase::Demo, Exit, Phase::Closing, {}, 1},
    {"demo, close box asks nothing", Demo, Phase::Demo, CloseBox, Phase::Closing, {}, 0},
    {"closing, exit again", Closing, Phase::Closing, Exit, Phase::Closing, {}, 0},
    // The peer
    {"peer to move, its move", PeerToMove, Phase::PeerToMove, PeerMoves, Phase::ShowingMove, {"turn 2"}},
    {"showing the local move, the peer's answer waits for its end",
     ShowingLocalMove,
     Phase::ShowingMove,
     [](HeadlessGame& h) {
       // The peer may answer before the local animation is over. Its first move is kept without
       // showing anything and is played when the local turn ends, so the phase is ShowingMove
       // again, now for "turn 2".
       PeerMoves(h);
       PeerMoves(h);  // a second block meanwhile is out of turn
       EXPECT_EQ(h.frontEnd.events, std::vector<std::string>{});
       EndTurn(h);
     },
     Phase::ShowingMove,
     {"turn 2"}},
    {"person to move, a move out of turn",
     [](HeadlessGame& h) { Hosting(h); },
     Phase::PersonToMove,
     PeerMoves,
     Phase::PersonToMove,
     {}},
    {"peer to move, it leaves", PeerToMove, Phase::PeerToMove, PeerLeaves, Phase::GameOver, {"left Петя"}},
    {"showing the local move, the peer leaves",
     ShowingLocalMove,
     Phase::ShowingMove,
     [](HeadlessGame& h) {
       // The departure is reported at once or at the end of the turn, but once both events are in,
       // the game is over and the message appears a single time.
       PeerLeaves(h);
       EndTurn(h);
     },
     Phase::GameOver,
     {"left Петя"}},
    {"two players at one machine, a peer leaves",
     PersonToMove,
     Phase::PersonToMove,
     PeerLeaves,
     Phase::PersonToMove,
     {}},
    {"demo, a peer's move", Demo, Phase::Demo, PeerMoves, Phase::Demo, {}},
    // Opening the session, and the host's wait
    {"connecting, opened as host", Connecting, Phase::Connecting, Opened, Phase::WaitingForPeer, {"waiting"}},
    {"connecting, failed",
     Connecting,
     Phase::Connecting,
     [](HeadlessGame& h) {
       // A failure carries a text for the person, which reaches the front end as an error; a
       // cancelled opening returns to NoGame without a message.
       testing::EndOpening(h.game, {SessionOpening::Outcome::Failed, "Компьютер 10.0.0.9 не отвечает."});
     },
     Phase::NoGame,
     {"error Компьютер 10.0.0.9 не отвечает."}},
    {"connecting, cancelled",
     Connecting,
     Phase::Connecting,
     [](HeadlessGame& h) {
       testing::EndOpening(h.game, {SessionOpening::Outcome::Cancelled, {}});
     },
     Phase::NoGame,
     {}},
    {"connecting, the wait cancelled too early", Connecting, Phase::Connecting, Cancel, Phase::Connecting, {}},
    {"connecting, a peer's move", Connecting, Phase::Connecting, PeerMoves, Phase::Connecting, {}},
    {"connecting, a peer leaves", Connecting, Phase::Connecting, PeerLeaves, Phase::Connecting, {}},
    {"connecting, the close box", Connecting, Phase::Connecting, CloseBox, Phase::Closing, {}},
    {"connecting, exit", Connecting, Phase::Connecting, Exit, Phase::Closing, {}, 1},
    {"connecting, a new game", Connecting, Phase::Connecting, NewGame, Phase::Connecting, {}},
    {"waiting, the guest arrives", Waiting, Phase::WaitingForPeer, GuestArrives, Phase::PersonToMove, {}},
    {"waiting, cancelled", Waiting, Phase::WaitingForPeer, Cancel, Phase::NoGame, {}},
    {"waiting, a peer's move", Waiting, Phase::WaitingForPeer, PeerMoves, Phase::WaitingForPeer, {}},
    {"waiting, a peer leaves", Waiting, Phase::WaitingForPeer, PeerLeaves, Phase::WaitingForPeer, {}},
    {"waiting, the close box", Waiting, Phase::WaitingForPeer, CloseBox, Phase::Closing, {}},
    {"waiting, a click", Waiting, Phase::WaitingForPeer, Click, Phase::WaitingForPeer, {}},
    {"closing, the session opens after all", Exit, Phase::Closing, Opened, Phase::Closing, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, StateMachine, ::testing::ValuesIn(kTransitions),
                         [](const ::testing::TestParamInfo<Transition>& p) { return testing::CaseName(p.param.name); });

// A question is a value the game waits on in a phase of its own: nothing is
// played meanwhile, only its own verb answers it, and what it was asked for
// follows the answer in order.
TEST(Questions, TheGameWaitsInItsOwnPhaseUntilTheVerbAnswers) {
  HeadlessGame headless;
  HeadlessFrontEnd& window = headless.frontEnd;
  GameController& game = headless.game;
  game.ChooseMode(PlayMode::Single);
  ASSERT_TRUE(game.ClickSquare({5, 3}));
  headless.SetUpPosition([&](GameState& s) {
    s.Progress.SetGame(2);  // its result counts
  });
  // From here on the front end records a question but does not answer it, so the controller stays
  // in Asking and each answer has to come from the test.
  window.leavesQuestionsOpen = true;
  game.ChooseMode(PlayMode::TwoPlayers);
  ASSERT_EQ(window.asked.size(), 1u);
  EXPECT_EQ(window.asked[0], Question(GiveUpQuestion{false}));
  EXPECT_EQ(game.CurrentPhase(), Phase::Asking);
  EXPECT_EQ(game.OpenQuestion(), std::optional<Question>(GiveUpQuestion{false}));
  EXPECT_FALSE(window.fieldEnabled);
  EXPECT_FALSE(window.startCommandsEnabled);
  // Three different things are tried while the question is open: a move, the answer to another
  // kind of question, and closing the window. None may change the phase or use up the question.
  EXPECT_FALSE(game.ClickSquare({4, 4})) << "no move while asked";
  EXPECT_FALSE(game.AnswerNames("a", "b")) << "not the question open";
  EXPECT_FALSE(game.MayClose()) << "the end waits for the answer";

  ASSERT_TRUE(game.Answer(true));
  ASSERT_EQ(window.asked.size(), 2u) << "the result offered next";
  // Points into window.asked. Read it before the next question is added, since a growing vector
  // may move its elements.
  const auto* record = std::get_if<RecordHolderQuestion>(&window.asked[1]);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->game, 2);
  EXPECT_EQ(record->rank, 1);
  EXPECT_FALSE(game.Answer(true)) << "OK alone brings no name";
  // Giving the name both stores the record and lets the waiting command continue, so the two names
  // are asked next without another ChooseMode.
  ASSERT_TRUE(game.AnswerRecordName("Вася"));
  EXPECT_EQ(NameText(headless.hiscores.Table().Slot(1)), "Вася");
  ASSERT_EQ(window.asked.size(), 3u);
  EXPECT_EQ(window.asked[2], Question(TwoPlayerNamesQuestion{})) << "then the mode asked for";
  ASSERT_TRUE(game.AnswerNames("Аня", "Борис"));
  EXPECT_EQ(game.CurrentPhase(), Phase::PersonToMove);
  EXPECT_EQ(game.Name(2).typed, "Борис");
  EXPECT_FALSE(game.Answer(true)) << "nothing open";

  // The end of the program in a tournament that counts says it is kept.
  game.ChooseMode(PlayMode::Single);
  ASSERT_TRUE(game.Answer(true)) << "the game of two given up";
  ASSERT_TRUE(game.ClickSquare({5, 3}));
  game.RequestExit();
  // The flag in the question tells the two occasions apart: false when another mode replaces the
  // game, true when the program ends during a tournament.
  ASSERT_EQ(window.asked.back(), Question(GiveUpQuestion{true}));
  EXPECT_EQ(window.programEnded, 0);
  // No withdraws the exit completely. The program has not ended, and a second RequestExit has to
  // ask again.
  ASSERT_TRUE(game.Answer(false));
  EXPECT_EQ(game.CurrentPhase(), Phase::PersonToMove) << "No: the game goes on";
  game.RequestExit();
  ASSERT_TRUE(game.Answer(true));
  EXPECT_EQ(game.CurrentPhase(), Phase::Closing);
  EXPECT_EQ(window.programEnded, 1) << "ended once answered";
}

// The field and the start commands are switched off together while a move is shown, but both stay
// on during the demo, because either of them can stop it.
TEST(StateMachine, StartCommandsAndFieldFollowTheState) {
  HeadlessGame headless;
  HeadlessFrontEnd& window = headless.frontEnd;
  window.turnsTakeTime = true;
  PersonToMove(headless);
  EXPECT_TRUE(window.fieldEnabled);
  EXPECT_TRUE(window.startCommandsEnabled);
  headless.game.ClickSquare({4, 4});
  EXPECT_FALSE(window.fieldEnabled);
  EXPECT_FALSE(window.startCommandsEnabled) << "greyed while a turn is shown";
  EndTurn(headless);
  EXPECT_TRUE(window.startCommandsEnabled);
  headless.game.StartDemo();  // asked, and given up
  EXPECT_TRUE(window.fieldEnabled) << "a click on the field stops the demo";
  EXPECT_TRUE(window.startCommandsEnabled) << "a start command stops the demo";
  headless.game.RequestExit();
  EXPECT_FALSE(window.startCommandsEnabled);
}

}  // namespace
}  // namespace bramblox
