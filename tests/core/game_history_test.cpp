// Taking turns back and playing them again.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/computer/look_ahead.h"
#include "core/game/game_controller.h"
#include "core/rules/tournament_games.h"
#include "support/same_state.h"
#include "support/scripted_front_end.h"
#include "support/scripted_peer.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using testing::SameState;
using Phase = GameController::Phase;

// The first square open to the player, as a person might click it.
Square FirstOpen(const GameState& state, Player player) {
  // Walks the squares in index order, so the choice is the same on each run. Empty squares and the
  // player's own both qualify; just the opponent's are closed.
  for (int i = 0; i < kSquares; ++i) {
    const Square s = SquareAtIndex(i);
    if (state.Position.Field.at(s.Column, s.Row).Owner != Opponent(player)) return s;
  }
  // Reached when the opponent owns the whole board. The turn loop below stops as soon as a side
  // has no chips, so it does not get here.
  return {1, 1};
}

// The squares a turn's records say it changed.
std::vector<bool> ChangedSquares(const TurnRecord& turn) {
  // One flag for each square. Marking a square twice does no harm, and a marked square may still
  // end with its old contents; callers can rely on the unmarked ones alone.
  std::vector<bool> changed(kSquares, false);
  const auto mark = [&](const std::vector<SquareChange>& changes) {
    for (const SquareChange& change : changes) changed[SquareIndex(change.square.Column, change.square.Row)] = true;
  };
  for (const MoveRecord& move : turn.moves) {
    changed[SquareIndex(move.square.Column, move.square.Row)] = true;
    mark(move.changes);
    mark(move.clamped);
    mark(move.leftFull);
  }
  return changed;
}

// The engine's way: turns played straight through the one move path, on
// every rule set; a given square every third turn, the computer's choice
// (its double move in games 6 and 7) otherwise.
class UndoRedoOnRuleSet : public ::testing::TestWithParam<int> {};

// Plays a run of turns and keeps the state on both sides of each. It then walks back against the
// before states and forward against the after states, so a field that undo or redo forgets shows
// at the turn where it goes wrong.
TEST_P(UndoRedoOnRuleSet, UndoRestoresEachTurnAndRedoReplaysIt) {
  HeadlessGame headless;
  GameController& game = headless.game;
  const GameState& state = headless.state;
  const auto rules = static_cast<std::uint8_t>(GetParam());
  headless.SetUpPosition([&](GameState& s) {
    s.Progress.SetGame(rules);
    // The chips have to be on the board before CountTallies, which takes its totals from it.
    PutStartingChips(s.Position.Field, rules);
    CountTallies(s.Position);
  });
  // A fixed seed for each rule set, 41 for game 1 up to 47 for game 7, makes a failing run
  // repeatable.
  headless.game.SeedDice(40 + rules);

  std::vector<GameState> before, after;
  std::vector<TurnRecord> records;
  // Ends after 24 turns, or earlier when a side has lost its last chip.
  for (int turn = 0; turn < 24 && state.Position.ChipTotal[1] != 0 && state.Position.ChipTotal[2] != 0; ++turn) {
    const Player mover = turn % 2 == 0 ? 1 : 2;
    before.push_back(state);
    // Six turns cover each pairing: given squares at 0 (player 1) and 3 (player 2), ComputerTurn
    // at 1 and 5, and a turn with no square, which leaves the choice to the computer, for player 1
    // at 2 and 4.
    if (turn % 3 == 0) {
      records.push_back(game.PlayTurn(mover, FirstOpen(state, mover)));
    } else if (mover == 2) {
      records.push_back(game.ComputerTurn());
    } else {
      records.push_back(game.PlayTurn(mover, std::nullopt));
    }
    after.push_back(state);
  }
  // Guards against a run that ends too early to mean much; eight turns hold one full round of the
  // six pairings.
  ASSERT_GE(before.size(), 8u);

  // The index is unsigned, so it is tested before it is lowered: with 24 turns the body sees 23
  // down to 0 and the loop stops without wrapping round.
  for (std::size_t i = before.size(); i-- > 0;) {
    ASSERT_TRUE(game.Undo()) << "turn " << i;
    ASSERT_TRUE(SameState(state, before[i])) << "after taking back turn " << i;
    // What was put back is what the turn's records say it changed.
    const std::vector<bool> changed = ChangedSquares(records[i]);
    for (int square = 0; square < kSquares; ++square) {
      if (!changed[static_cast<std::size_t>(square)]) {
        EXPECT_EQ(after[i].Position.Field.Cells[square], before[i].Position.Field.Cells[square])
            << "turn " << i << ", square " << square;
      }
    }
  }
  EXPECT_EQ(game.UndoRefusal(), HistoryRefusal::NothingThere);
  for (std::size_t i = 0; i < after.size(); ++i) {
    ASSERT_TRUE(game.Redo()) << "turn " << i;
    ASSERT_TRUE(SameState(state, after[i])) << "after playing turn " << i << " again";
  }
  EXPECT_EQ(game.RedoRefusal(), HistoryRefusal::NothingThere);
}

// Range leaves out its upper end, so this runs games 1 to 7.
INSTANTIATE_TEST_SUITE_P(Games, UndoRedoOnRuleSet, ::testing::Range(1, 8));

// A game of two people at one machine.
class TwoPlayerHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    game.ChooseMode(PlayMode::TwoPlayers);
    // Player 1 clicks (5, 3) three times and player 2 clicks (4, 4) twice. The tests start with
    // {1, 3} and {2, 2} on those squares, MoveNumber 3 and player 2 to move.
    for (const Square s : {Square{5, 3}, Square{4, 4}, Square{5, 3}, Square{4, 4}, Square{5, 3}}) {
      ASSERT_TRUE(game.ClickSquare(s));
    }
    window.playersShown.clear();
  }

  HeadlessGame headless;
  GameController& game = headless.game;
  const GameState& state = headless.state;
  HeadlessFrontEnd& window = headless.frontEnd;
};

TEST_F(TwoPlayerHistory, UndoTakesBackOneTurnAndRedoShowsItsRecordAgain) {
  ASSERT_EQ(state.Position.Field.at(5, 3), (TCell{1, 3}));
  // Copied, since redo adds to window.turns and a reference into it could be left dangling.
  const TurnRecord last = window.turns.back();
  const GameState played = state;
  EXPECT_TRUE(window.canUndo);
  EXPECT_FALSE(window.canRedo);

  ASSERT_TRUE(game.Undo());
  EXPECT_EQ(state.Position.Field.at(5, 3), (TCell{1, 2}));
  EXPECT_EQ(state.Position.MoveNumber, 2);
  EXPECT_EQ(state.Position.CurrentPlayer, 1) << "the mover of the turn taken back is to move again";
  EXPECT_EQ(window.playersShown, (std::vector<Player>{1}));
  EXPECT_TRUE(window.canRedo);
  ASSERT_TRUE(game.Undo());
  EXPECT_EQ(state.Position.CurrentPlayer, 2);

  // Redo shows each turn through the front end again, so two redos must add exactly two records.
  const std::size_t shown = window.turns.size();
  ASSERT_TRUE(game.Redo());
  ASSERT_TRUE(game.Redo());
  ASSERT_EQ(window.turns.size(), shown + 2);
  const MoveRecord& again = window.turns.back().moves.at(0);
  EXPECT_EQ(again.changes, last.moves.at(0).changes) << "the record, for the animation";
  EXPECT_EQ(again.waveEnds, last.moves.at(0).waveEnds);
  EXPECT_TRUE(SameState(state, played));
  EXPECT_FALSE(game.CanRedo());
}

TEST_F(TwoPlayerHistory, ANewMoveEndsTheRedoLine) {
  ASSERT_TRUE(game.Undo());
  ASSERT_TRUE(game.Undo());
  // Player 2 is to move after the two undos and plays elsewhere than in the line, whose next move
  // was (4, 4). The two turns taken back are gone for good.
  ASSERT_TRUE(game.ClickSquare({3, 3}));
  EXPECT_EQ(game.RedoRefusal(), HistoryRefusal::NothingThere);
  ASSERT_TRUE(game.Undo());
  EXPECT_EQ(state.Position.Field.at(3, 3), (TCell{0, 0}));
  EXPECT_EQ(state.Position.Field.at(4, 4), (TCell{2, 1})) << "player 2's first move stays";
}

TEST_F(TwoPlayerHistory, TheWinningMoveIsTakenBackIntoTheGame) {
  // Set by hand: the history starts again here.
  headless.SetUpPosition([&](GameState& s) {
    // With (4, 4) emptied, player 2 is left with the corner chip alone, so capturing it from (8,
    // 6) wins.
    s.Position.Field.at(4, 4) = {0, 0};
    s.Position.Field.at(8, 6) = {1, 3};
    s.Position.CurrentPlayer = 1;
  });
  EXPECT_EQ(game.UndoRefusal(), HistoryRefusal::NothingThere);
  ASSERT_TRUE(game.ClickSquare({8, 6}));
  ASSERT_EQ(game.CurrentPhase(), Phase::GameOver);
  ASSERT_TRUE(game.Undo());
  EXPECT_EQ(game.CurrentPhase(), Phase::PersonToMove);
  EXPECT_TRUE(game.GameActive());
  EXPECT_EQ(state.Position.Field.at(9, 6), (TCell{2, 1}));
  EXPECT_EQ(state.Position.CurrentPlayer, 1);
}

// A command while a turn is shown is not lost: the showing ends at once and
// the command is carried out. Redo pressed quickly, each before the turn
// before it is shown, brings back as many turns.
TEST_F(TwoPlayerHistory, UndoAndRedoWhileATurnIsShownFinishItFirst) {
  // The five opening turns have already finished; from here a turn stays on show until EndTurn.
  window.turnsTakeTime = true;
  const GameState start = headless.state;
  ASSERT_TRUE(game.ClickSquare({4, 4}));
  EXPECT_EQ(game.UndoRefusal(), std::nullopt);
  EXPECT_TRUE(window.canUndo) << "offered while the turn is shown";
  ASSERT_TRUE(game.Undo());
  EXPECT_TRUE(SameState(headless.state, start));
  EXPECT_EQ(game.CurrentPhase(), Phase::PersonToMove);
  window.EndTurn(game);  // the finished turn's late end changes nothing
  EXPECT_TRUE(SameState(headless.state, start));

  for (const Square s : {Square{4, 4}, Square{5, 4}, Square{4, 5}}) {
    ASSERT_TRUE(game.ClickSquare(s));
    window.EndTurn(game);
  }
  const GameState end = headless.state;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.Undo());
  // No EndTurn between the redos: each one finishes the showing of the turn before it. The third
  // is still on show afterwards, hence ShowingMove below.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.Redo()) << "redo " << i;
  EXPECT_EQ(game.CurrentPhase(), Phase::ShowingMove);
  window.EndTurn(game);
  EXPECT_TRUE(SameState(headless.state, end));
  EXPECT_FALSE(game.CanRedo());
}

// A move from an earlier step would drop the rest of the line: asked first
// when more than the one step just taken back would go.
TEST_F(TwoPlayerHistory, AMoveThatDropsTheRestOfTheGameIsAskedFirst) {
  const GameState end = headless.state;
  ASSERT_TRUE(game.StepToStart());
  window.dropRestAnswer = false;
  // The line begins with (5, 3), so this move leaves it and would drop five turns. The click
  // counts as accepted even though the answer is No, so the return value does not tell whether a
  // move was played.
  EXPECT_TRUE(game.ClickSquare({4, 4}));
  EXPECT_EQ(window.dropsAsked, 1);
  EXPECT_EQ(state.Position.MoveNumber, 0) << "No: nothing played";
  ASSERT_TRUE(game.StepToEnd());
  EXPECT_TRUE(SameState(state, end)) << "the line is all there";

  ASSERT_TRUE(game.Undo());
  EXPECT_TRUE(game.ClickSquare({6, 5}));
  EXPECT_EQ(window.dropsAsked, 1) << "one step taken back and played otherwise: not asked";
  // Two steps back, player 2 is to move and the line continues with (4, 4). Playing that same move
  // drops nothing, so nothing is asked.
  ASSERT_TRUE(game.StepBack());
  ASSERT_TRUE(game.StepBack());
  ASSERT_TRUE(game.ClickSquare({4, 4})) << "the line's own next move goes on along it";
  EXPECT_EQ(window.dropsAsked, 1);

  ASSERT_TRUE(game.StepToStart());
  window.dropRestAnswer = true;
  ASSERT_TRUE(game.ClickSquare({4, 4}));
  EXPECT_EQ(window.dropsAsked, 2);
  EXPECT_EQ(state.Position.Field.at(4, 4).Owner, 1) << "Yes: played, the rest dropped";
  EXPECT_FALSE(game.CanRedo());
}

TEST(HistoryRefused, WhereTheGameDoesNotOfferIt) {
  HeadlessGame headless;
  GameController& game = headless.game;
  EXPECT_EQ(game.UndoRefusal(), HistoryRefusal::NothingThere) << "nothing played yet";

  game.ChooseMode(PlayMode::Single);
  ASSERT_TRUE(game.ClickSquare({5, 3}));
  EXPECT_EQ(game.UndoRefusal(), HistoryRefusal::NotInThisGame) << "the tournament's results stay earned";
  EXPECT_FALSE(game.Undo());
  EXPECT_EQ(headless.state.Position.MoveNumber, 1);
  EXPECT_FALSE(headless.frontEnd.canUndo);

  game.ChooseMode(PlayMode::TwoPlayers);
  ASSERT_TRUE(game.ClickSquare({5, 3}));
  // Set after the click, so that turn is already finished while the demo's first move stays on
  // show and keeps the history busy.
  headless.frontEnd.turnsTakeTime = true;
  game.StartDemo();
  EXPECT_EQ(game.UndoRefusal(), HistoryRefusal::Busy) << "the demo";
  game.StopDemo();
  // StopDemo takes effect when the move on show ends, so the refusal changes from Busy only after
  // this call.
  headless.frontEnd.EndTurn(game);
  EXPECT_EQ(game.UndoRefusal(), HistoryRefusal::NothingThere) << "the demo replaced the game";
}

// A move has been played, so the history would have something to take back. The refusal comes from
// the kind of game, for redo as well as for undo.
TEST(HistoryRefused, NotInANetworkGame) {
  HeadlessGame headless;
  testing::ScriptedPeer peer;
  headless.game.AttachPeer(&peer);
  testing::HostWithGuest(headless.game);
  ASSERT_TRUE(headless.game.NetworkGame());
  ASSERT_TRUE(headless.game.ClickSquare({5, 3}));
  EXPECT_EQ(headless.game.UndoRefusal(), HistoryRefusal::NotInThisGame);
  EXPECT_EQ(headless.game.RedoRefusal(), HistoryRefusal::NotInThisGame);
}

}  // namespace
}  // namespace bramblox
