// Stepping through a game's turns: opened games of each kind gone through
// and back, play going on from a step, and the steps refused where they do
// not apply.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/computer/look_ahead.h"
#include "core/game/game_controller.h"
#include "core/rules/tournament_games.h"
#include "support/game_records.h"
#include "support/same_state.h"
#include "support/scripted_front_end.h"
#include "support/scripted_peer.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using testing::Open;
using testing::SameState;
using testing::Written;
using Phase = GameController::Phase;

// The first empty square the rules let the person play: a chip that never
// sets off a chain, so the computer soon takes them all.
Square FirstEmpty(const GameState& state) {
  // Goes through the squares in index order, so the same state gives the same click each time.
  // With no empty square allowed it falls back to 1, 1.
  for (int i = 0; i < kSquares; ++i) {
    const Square s = SquareAtIndex(i);
    if (state.Position.Field.at(s.Column, s.Row).Owner == 0 && !BorderForbidden(state.Progress.Game(), s.Column, s.Row))
      return s;
  }
  return {1, 1};
}

// The person's own square first, as a player who builds chains would.
Square OwnFirst(const GameState& state, Player player) {
  // Own squares on a forbidden border do not count. When no own square is left to play, the choice
  // goes to FirstEmpty and its fallback. The player is passed in so that one picker can serve both
  // seats of a game of two people.
  for (int i = 0; i < kSquares; ++i) {
    const Square s = SquareAtIndex(i);
    if (state.Position.Field.at(s.Column, s.Row).Owner == player &&
        !BorderForbidden(state.Progress.Game(), s.Column, s.Row)) {
      return s;
    }
  }
  return FirstEmpty(state);
}

// A game as it was played: the state before its first step and after each
// one, and every turn shown.
struct Played {
  // There is one state more than there are clicks, as the first is taken before anything is
  // played: six clicks give seven states. The turns need not match that number, because in a
  // tournament one click can bring the person's turn and the computer's answer.
  std::vector<GameState> steps;
  std::vector<TurnRecord> turns;
};

// The limit is a bound for games that might not end; a finished game stops the loop earlier. A
// refused click leaves only this helper, before the turns are copied, so whoever runs it has to
// check for fatal failures. The turns come from the front end and include all it has been shown,
// so the game passed in should be a new one.
void ClickWhileActive(HeadlessGame& game, Played& played, int most, Square (*click)(const GameState&)) {
  played.steps.push_back(game.state);
  for (int i = 0; i < most && game.game.GameActive(); ++i) {
    ASSERT_TRUE(game.game.ClickSquare(click(game.state)));
    played.steps.push_back(game.state);
  }
  played.turns = game.frontEnd.turns;
}

// The play function both plays the game and asserts the phase it should have reached, so a case
// that ends differently fails there and not later as a puzzling difference in the steps.
struct GameKindCase {
  const char* description;
  void (*play)(HeadlessGame&, Played&);
  bool playsOn;  // a click plays on from a step (the game takes turns back)
};

const GameKindCase kKinds[] = {
    {"a tournament under way",
     [](HeadlessGame& g, Played& p) {
       g.game.SeedDice(2026);
       g.game.ChooseMode(PlayMode::Single);
       ClickWhileActive(g, p, 6, [](const GameState& s) { return OwnFirst(s, 1); });
       ASSERT_EQ(g.game.CurrentPhase(), Phase::PersonToMove);
     },
     false},
    {"a tournament lost",
     [](HeadlessGame& g, Played& p) {
       // Seed and picker go together: playing on empty squares with these dice has to end within
       // 200 clicks with player 1 out of chips. The two checks below hold the case to that, as the
       // game must be over for its last step to differ from one under way.
       g.game.SeedDice(2);
       g.game.ChooseMode(PlayMode::Single);
       ClickWhileActive(g, p, 200, FirstEmpty);
       ASSERT_EQ(g.game.CurrentPhase(), Phase::GameOver);
       ASSERT_EQ(g.state.Position.ChipTotal[1], 0);
     },
     false},
    {"two people under way",
     [](HeadlessGame& g, Played& p) {
       g.game.ChooseMode(PlayMode::TwoPlayers);
       ClickWhileActive(g, p, 9, [](const GameState& s) { return OwnFirst(s, s.Position.CurrentPlayer); });
       ASSERT_EQ(g.game.CurrentPhase(), Phase::PersonToMove);
     },
     true},
    {"two people, won",
     [](HeadlessGame& g, Played& p) {
       g.game.ChooseMode(PlayMode::TwoPlayers);
       // Player 1 plays as the computer would, player 2 the first empty square.
       ClickWhileActive(g, p, 400, [](const GameState& s) {
         // The state handed in is const, so the search gets a copy to work on and whatever it
         // changes there stays out of the game. Without a move to choose, the click falls back to
         // 1, 1.
         GameState trial = s;
         return s.Position.CurrentPlayer == 1 ? ChooseComputerMove(trial, 1).value_or(Square{1, 1}) : FirstEmpty(s);
       });
       ASSERT_EQ(g.game.CurrentPhase(), Phase::GameOver);
     },
     true},
    {"the engine's moves outside a game",
     [](HeadlessGame& g, Played& p) {
       // The tallies are counted from the field, so the chips have to be in place first.
       g.SetUpPosition([](GameState& s) {
         s.Progress.SetGame(6);
         PutStartingChips(s.Position.Field, 6);
         CountTallies(s.Position);
       });
       g.game.SeedDice(6);
       // No clicks are made in this case, so the states are gathered here by hand in the same
       // pattern: one before the first turn, then one after each, thirteen for twelve turns.
       p.steps.push_back(g.state);
       for (int turn = 0; turn < 12; ++turn) {
         const Player mover = turn % 2 == 0 ? 1 : 2;
         // Even turns are player 1's, with the square given; odd ones are the computer's own
         // choice. The records are taken from what the calls return, in the order played.
         p.turns.push_back(mover == 1 ? g.game.PlayTurn(1, OwnFirst(g.state, 1)) : g.game.ComputerTurn());
         p.steps.push_back(g.state);
       }
     },
     false},
};

// The sizes are asserted before the elements are reached, so a short list stops the comparison and
// is not read past its end. Beyond the squares, the changes and the ends of the waves must agree,
// so a chain has to run in the same order and not just end in the same position.
void ExpectSameTurns(const std::vector<TurnRecord>& shown, const std::vector<TurnRecord>& played) {
  ASSERT_EQ(shown.size(), played.size());
  for (std::size_t t = 0; t < shown.size(); ++t) {
    ASSERT_EQ(shown[t].mover, played[t].mover) << "turn " << t;
    ASSERT_EQ(shown[t].moves.size(), played[t].moves.size()) << "turn " << t;
    for (std::size_t m = 0; m < shown[t].moves.size(); ++m) {
      EXPECT_TRUE(shown[t].moves[m].square == played[t].moves[m].square) << "turn " << t;
      EXPECT_EQ(shown[t].moves[m].changes, played[t].moves[m].changes) << "turn " << t;
      EXPECT_EQ(shown[t].moves[m].waveEnds, played[t].moves[m].waveEnds) << "turn " << t;
    }
  }
}

class SteppingThroughAnOpenedGame : public ::testing::TestWithParam<GameKindCase> {};

TEST_P(SteppingThroughAnOpenedGame, GoesOverEveryStepAndBackToWhereItStood) {
  HeadlessGame first;
  Played played;
  // An ASSERT inside the play function returns from that function alone. This check stops the test
  // too, before a half filled list of steps is used.
  ASSERT_NO_FATAL_FAILURE(GetParam().play(first, played));
  const std::string text = Written(first.game);

  HeadlessGame second;
  ASSERT_EQ(Open(second.game, text), std::nullopt);
  GameController& game = second.game;
  const Phase end = game.CurrentPhase();
  ASSERT_TRUE(SameState(second.state, played.steps.back()));
  EXPECT_EQ(game.StepForwardRefusal(), HistoryRefusal::NothingThere) << "at the end";
  EXPECT_TRUE(second.frontEnd.canStepBack);
  // Where play can go on from a step, each earlier step waits for the person, even in a game that
  // is over. The other kinds are only looked at, so they keep the phase of their end throughout.
  const Phase inTheMiddle = GetParam().playsOn ? Phase::PersonToMove : end;

  // Nothing is cleared after this, so the empty list expected at the end covers every step below
  // in both directions.
  second.frontEnd.events.clear();
  ASSERT_TRUE(game.StepToStart());
  EXPECT_TRUE(SameState(second.state, played.steps.front()));
  EXPECT_EQ(game.StepBackRefusal(), HistoryRefusal::NothingThere) << "at the start";
  EXPECT_FALSE(second.frontEnd.canStepBack);
  EXPECT_TRUE(second.frontEnd.canStepForward);
  EXPECT_TRUE(second.frontEnd.turns.empty()) << "no turn animated on the way";

  // The state at 0 is the start, so step i has to lead to state i. With seven states the steps are
  // 1 to 6, and only at 6, where i + 1 is 7, is the phase of the end expected.
  for (std::size_t i = 1; i < played.steps.size(); ++i) {
    ASSERT_TRUE(game.StepForward()) << "step " << i;
    ASSERT_TRUE(SameState(second.state, played.steps[i])) << "after step " << i;
    ASSERT_EQ(game.CurrentPhase(), i + 1 == played.steps.size() ? end : inTheMiddle) << "step " << i;
  }
  ExpectSameTurns(second.frontEnd.turns, played.turns);
  // The test compares before it counts down, so with seven states the body runs for 5 down to 0.
  // That leaves out the last state, where the game already stands, and stops the unsigned index
  // from wrapping below 0.
  for (std::size_t i = played.steps.size() - 1; i-- > 0;) {
    ASSERT_TRUE(game.StepBack()) << "step " << i;
    ASSERT_TRUE(SameState(second.state, played.steps[i])) << "back at step " << i;
    ASSERT_EQ(game.CurrentPhase(), inTheMiddle);
    ASSERT_EQ(game.FieldEnabled(), GetParam().playsOn);
  }
  // Stepping forward has shown turns already, so the number is kept to see that the jump to the
  // end adds none.
  const std::size_t shown = second.frontEnd.turns.size();
  ASSERT_TRUE(game.StepToEnd());
  EXPECT_TRUE(SameState(second.state, played.steps.back()));
  EXPECT_EQ(game.CurrentPhase(), end);
  EXPECT_EQ(second.frontEnd.turns.size(), shown) << "to the end at once";
  EXPECT_EQ(second.frontEnd.events, std::vector<std::string>{}) << "no message, winner or next game told again";
  EXPECT_EQ(Written(game), text);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SteppingThroughAnOpenedGame, ::testing::ValuesIn(kKinds),
                         [](const auto& param) { return testing::CaseName(param.param.description); });

TEST(SteppedTwoPlayerGame, PlaysOnFromTheStepItStandsAt) {
  // The players alternate, so after two steps back three moves remain and player 2 is to move, as
  // the different move at 3, 4 requires.
  const Square clicks[] = {{5, 3}, {4, 4}, {5, 3}, {4, 4}, {5, 3}};
  HeadlessGame first;
  first.game.ChooseMode(PlayMode::TwoPlayers);
  for (const Square s : clicks) ASSERT_TRUE(first.game.ClickSquare(s));
  HeadlessGame second;
  ASSERT_EQ(Open(second.game, Written(first.game)), std::nullopt);
  ASSERT_TRUE(second.game.StepBack());
  ASSERT_TRUE(second.game.StepBack());
  EXPECT_TRUE(second.game.CanStepForward());
  ASSERT_TRUE(second.game.ClickSquare({3, 4})) << "player 2 plays another move";
  EXPECT_EQ(second.game.StepForwardRefusal(), HistoryRefusal::NothingThere) << "the rest of the game is dropped";

  // The same three moves and the new one, played straight through in a fresh game. The stepped
  // game must be equal to it, with nothing left over from the two moves it dropped.
  HeadlessGame played;
  played.game.ChooseMode(PlayMode::TwoPlayers);
  for (const Square s : {clicks[0], clicks[1], clicks[2], Square{3, 4}}) ASSERT_TRUE(played.game.ClickSquare(s));
  EXPECT_TRUE(SameState(second.state, played.state));
  // Steps back over the move just made, which shows that it joined the history in place of the
  // dropped ones.
  ASSERT_TRUE(second.game.StepBack());
  EXPECT_EQ(second.state.Position.Field.at(3, 4), (TCell{0, 0}));
  EXPECT_EQ(second.state.Position.CurrentPlayer, 2);
}

// A tournament opened a few turns in, and the same tournament played on.
class SteppedTournament : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seed and clicks are fixed so that the record is the same each time. The first game is never
    // stepped and serves as the measure of where the opened one has to be.
    first.game.SeedDice(2026);
    first.game.ChooseMode(PlayMode::Single);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(first.game.ClickSquare(OwnFirst(first.state, 1)));
    text = Written(first.game);
    ASSERT_EQ(Open(second.game, text), std::nullopt);
  }
  HeadlessGame first;
  HeadlessGame second;
  std::string text;
};

TEST_F(SteppedTournament, IsOnlyLookedAtUntilBackAtItsEnd) {
  GameController& game = second.game;
  ASSERT_TRUE(game.StepBack());
  ASSERT_TRUE(game.StepBack());
  const GameState looked = second.state;
  EXPECT_TRUE(game.LookingOnly());
  EXPECT_FALSE(second.frontEnd.fieldEnabled);
  EXPECT_TRUE(game.GameActive()) << "the tournament is still under way";
  // The square is one the picker would play, so the refusal comes from looking at an earlier step
  // and not from the rules.
  EXPECT_FALSE(game.ClickSquare(OwnFirst(second.state, 1)));
  EXPECT_TRUE(SameState(second.state, looked));
  EXPECT_EQ(game.UndoRefusal(), HistoryRefusal::NotInThisGame);
  EXPECT_EQ(Written(game), text) << "written down whole, not cut at the step shown";

  // One step forward after two back is still one short of the end, so the field has to stay
  // closed.
  ASSERT_TRUE(game.StepForward());
  EXPECT_TRUE(game.LookingOnly());
  ASSERT_TRUE(game.StepToEnd());
  EXPECT_FALSE(game.LookingOnly());
  EXPECT_TRUE(second.frontEnd.fieldEnabled);
  EXPECT_TRUE(SameState(second.state, first.state));

  // The clicks of SetUp are in the first game's events and not in the second's, so both lists
  // start anew before the games are played on side by side.
  first.frontEnd.events.clear();
  second.frontEnd.events.clear();
  for (int i = 0; i < 30 && first.game.GameActive(); ++i) {
    const Square click = OwnFirst(first.state, 1);
    ASSERT_EQ(first.game.ClickSquare(click), game.ClickSquare(click));
    ASSERT_TRUE(SameState(second.state, first.state)) << "turn " << i;
  }
  EXPECT_EQ(second.frontEnd.events, first.frontEnd.events) << "played on as the tournament goes";
}

TEST_F(SteppedTournament, AStepForwardShowsThePersonsTurnThenTheComputersAnswer) {
  GameController& game = second.game;
  ASSERT_TRUE(game.StepBack());
  // Set only after the step back, so it is the step forward that stays on show. Its turns then
  // come one by one: the person's first, the computer's answer when that one is finished.
  second.frontEnd.turnsTakeTime = true;
  second.frontEnd.turns.clear();
  ASSERT_TRUE(game.StepForward());
  ASSERT_EQ(second.frontEnd.turns.size(), 1u);
  EXPECT_EQ(second.frontEnd.turns[0].mover, 1);
  EXPECT_EQ(game.CurrentPhase(), Phase::ShowingMove);
  EXPECT_EQ(game.StepBackRefusal(), std::nullopt) << "offered: the step shown is finished first";
  EXPECT_TRUE(second.frontEnd.canStepBack);
  game.RequestExit();  // the step is shown to its end at once, then asked
  ASSERT_EQ(second.frontEnd.turns.size(), 2u);
  EXPECT_EQ(second.frontEnd.turns[1].mover, 2) << "the computer's answer, finished at once too";
  EXPECT_TRUE(SameState(second.state, first.state));
  EXPECT_EQ(second.frontEnd.events, (std::vector<std::string>{"asked"})) << "the exit, asked once the step was shown";
  EXPECT_EQ(second.frontEnd.programEnded, 1);
}

// The tournament being played is looked through as an opened one is: the
// field closed to clicks until it is back at its end, its results kept as
// earned (no undo), and the step shown counted.
TEST(SteppingLive, ATournamentBeingPlayedIsLookedThroughAsAnOpenedOne) {
  HeadlessGame headless;
  GameController& game = headless.game;
  game.ChooseMode(PlayMode::Single);
  // Each click also brings the computer's answer, yet the count of steps goes by clicks: two after
  // these two, and one shown of two after the step back.
  ASSERT_TRUE(game.ClickSquare({5, 3}));
  ASSERT_TRUE(game.ClickSquare({5, 3}));
  const GameState played = headless.state;
  EXPECT_EQ(game.UndoRefusal(), HistoryRefusal::NotInThisGame);
  EXPECT_EQ(game.ShownStep().shown, 2u);
  ASSERT_TRUE(game.StepBack());
  EXPECT_TRUE(game.LookingOnly());
  EXPECT_FALSE(headless.frontEnd.fieldEnabled);
  EXPECT_EQ(game.ShownStep().shown, 1u);
  EXPECT_EQ(game.ShownStep().total, 2u);
  EXPECT_FALSE(game.ClickSquare({4, 4})) << "a move here would make it another game";
  ASSERT_TRUE(game.StepToEnd());
  EXPECT_TRUE(SameState(headless.state, played));
  EXPECT_FALSE(game.LookingOnly());
  EXPECT_TRUE(game.ClickSquare({5, 3})) << "played on from its end";
}

TEST(SteppingRefused, WhereItDoesNotApply) {
  HeadlessGame headless;
  GameController& game = headless.game;
  EXPECT_EQ(game.StepBackRefusal(), HistoryRefusal::NothingThere) << "nothing played yet";
  EXPECT_EQ(game.StepForwardRefusal(), HistoryRefusal::NothingThere);

  game.ChooseMode(PlayMode::TwoPlayers);
  ASSERT_TRUE(game.ClickSquare({5, 3}));
  EXPECT_TRUE(game.CanStepBack()) << "a game that takes turns back";
  // With turns that take time the demo is still in its first move when the step is asked about.
  // Stopping the demo leaves that turn on show, so EndTurn has to finish it before the last answer
  // here can be something other than Busy.
  headless.frontEnd.turnsTakeTime = true;
  game.StartDemo();
  EXPECT_EQ(game.StepBackRefusal(), HistoryRefusal::Busy) << "the demo";
  game.StopDemo();
  headless.frontEnd.EndTurn(game);
  EXPECT_EQ(game.StepBackRefusal(), HistoryRefusal::NothingThere) << "the demo replaced the game";

  HeadlessGame network;
  testing::ScriptedPeer peer;
  network.game.AttachPeer(&peer);
  testing::HostWithGuest(network.game);
  // A move is played first so that there is a turn behind the game; the refusal then names the
  // kind of game and not an empty history.
  ASSERT_TRUE(network.game.ClickSquare({5, 3}));
  EXPECT_EQ(network.game.StepBackRefusal(), HistoryRefusal::NotInThisGame) << "network play";
  EXPECT_EQ(network.game.StepForwardRefusal(), HistoryRefusal::NotInThisGame);
}

}  // namespace
}  // namespace bramblox
