// A free game against the computer: each seat by its rules of the rule set,
// the computer's answer as the level chooses it, undo and redo of a turn with
// its answer, and the computer's thinking given up by undo, a new game or the
// end of the program.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/computer/look_ahead.h"
#include "core/game/game_controller.h"
#include "core/rules/tournament_games.h"
#include "support/same_state.h"
#include "support/scripted_front_end.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using testing::SameState;
using Phase = GameController::Phase;

// A person who plays an own three-chip square when there is one, the first
// square open to the seat otherwise.
Square PersonsSquare(const GameState& state, Player seat) {
  std::optional<Square> open;
  for (int i = 0; i < kSquares; ++i) {
    const Square s = SquareAtIndex(i);
    const TCell cell = state.Position.Field.at(s.Column, s.Row);
    if (cell.Owner == Opponent(seat)) continue;
    if (seat == 1 && BorderForbidden(state.Progress.Game(), s.Column, s.Row)) continue;
    if (cell.Owner == seat && cell.Chips == 3) return s;
    if (!open) open = s;
  }
  return open.value_or(Square{1, 1});
}

// A square open to the seat other than the one given.
Square OtherOpenSquare(const GameState& state, Player seat, Square given) {
  for (int i = kSquares; i-- > 0;) {
    const Square s = SquareAtIndex(i);
    if (s == given || state.Position.Field.at(s.Column, s.Row).Owner == Opponent(seat)) continue;
    if (seat == 1 && BorderForbidden(state.Progress.Game(), s.Column, s.Row)) continue;
    return s;
  }
  return given;
}

// An empty border square: closed to player 1 in games 3 to 5.
std::optional<Square> ClosedBorderSquare(const GameState& state) {
  for (int i = 0; i < kSquares; ++i) {
    const Square s = SquareAtIndex(i);
    if (OnBorder(s.Column, s.Row) && state.Position.Field.at(s.Column, s.Row).Owner == 0) return s;
  }
  return std::nullopt;
}

// The thinker of a window, its answers given by the test.
struct KeptThinker : ComputerThinker {
  void Think(const ThinkRequest& request) override { requests.push_back(request); }
  void StopThinking() override { ++stops; }
  ComputerChoice Answer() const { return ChooseComputerTurn(requests.back()); }
  std::vector<ThinkRequest> requests;
  int stops = 0;
};

struct SeatCase {
  std::uint8_t rules;
  Player personSeat;
  int level = 1;
};

class FreeGameSeats : public ::testing::TestWithParam<SeatCase> {};

// The whole game: the person's turns of one move or two, each answered by
// the computer's turn as the engine's path would choose it at that level and
// in those seats, with the same dice; the end told, nothing of the
// tournament touched.
TEST_P(FreeGameSeats, EachSeatPlaysByItsRulesToTheEnd) {
  const SeatCase c = GetParam();
  const Player computerSeat = Opponent(c.personSeat);
  HeadlessGame h;
  KeptThinker thinker;
  h.game.AttachThinker(&thinker);
  h.game.SeedDice(c.rules * 10u + c.personSeat);
  // The engine's path, which each answer must match, squares and dice.
  HeadlessGame engine;
  engine.game.SetComputerPlayer({c.level, SeatRules::Tournament});
  int answers = 0;
  const auto answer = [&] {
    ASSERT_EQ(h.game.CurrentPhase(), Phase::ComputerThinking);
    ASSERT_EQ(thinker.requests.size(), static_cast<std::size_t>(answers + 1));
    EXPECT_FALSE(h.frontEnd.fieldEnabled);
    EXPECT_TRUE(h.frontEnd.startCommandsEnabled);
    testing::PutState(engine.game, h.state);
    const TurnRecord expected = engine.game.PlayTurn(computerSeat, std::nullopt, SeatMoves(c.rules, computerSeat));
    ASSERT_TRUE(h.game.ComputerChose(thinker.Answer()));
    ++answers;
    const TurnRecord& played = h.frontEnd.turns.back();
    EXPECT_EQ(played.mover, computerSeat);
    ASSERT_EQ(played.moves.size(), expected.moves.size());
    for (std::size_t i = 0; i < played.moves.size(); ++i) {
      const Square square = played.moves[i].square;
      EXPECT_EQ(square, expected.moves[i].square);
      if (computerSeat == 1) {
        EXPECT_FALSE(BorderForbidden(c.rules, square.Column, square.Row));
      }
    }
    EXPECT_EQ(h.state.Position.Field, engine.state.Position.Field);
    EXPECT_EQ(h.state.Random, engine.state.Random);
    EXPECT_EQ(h.state.Position.Score[computerSeat], engine.state.Position.Score[computerSeat]);
  };

  h.game.PlayAgainstComputer({c.rules, c.level, c.personSeat});
  EXPECT_EQ(h.game.Kind(), GameKind::AgainstComputer);
  EXPECT_EQ(h.frontEnd.marked, PlayMode::AgainstComputer);
  EXPECT_EQ(h.frontEnd.names[c.personSeat - 1].role, NameRole::Person);
  EXPECT_EQ(h.frontEnd.names[computerSeat - 1].role, NameRole::Computer);
  if (c.personSeat == 2) answer();  // the computer has the first move
  ASSERT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
  if (GameRules(c.rules).borderClosed) {
    // Closed to player 1's seat alone.
    const std::optional<Square> border = ClosedBorderSquare(h.state);
    ASSERT_TRUE(border);
    EXPECT_EQ(h.game.ClickSquare(*border), c.personSeat == 2);
    if (c.personSeat == 2) answer();
  }

  for (int turn = 0; turn < 300 && h.game.CurrentPhase() == Phase::PersonToMove; ++turn) {
    // A double move is two clicks, each shown, before the computer answers.
    for (int move = 0; move < SeatMoves(c.rules, c.personSeat) && h.game.CurrentPhase() == Phase::PersonToMove;
         ++move) {
      ASSERT_EQ(h.state.Position.CurrentPlayer, c.personSeat);
      ASSERT_TRUE(h.game.ClickSquare(PersonsSquare(h.state, c.personSeat)));
      EXPECT_EQ(h.frontEnd.turns.back().mover, c.personSeat);
    }
    if (h.game.CurrentPhase() == Phase::ComputerThinking) answer();
  }
  ASSERT_EQ(h.game.CurrentPhase(), Phase::GameOver) << "not decided in 300 turns";
  EXPECT_GE(answers, 3);
  const bool personWon = h.state.Position.ChipTotal[computerSeat] == 0;
  EXPECT_NE(personWon, h.state.Position.ChipTotal[c.personSeat] == 0);
  ASSERT_FALSE(h.frontEnd.events.empty());
  EXPECT_EQ(h.frontEnd.events.back(), personWon ? "message won" : "message lost");
  EXPECT_EQ(h.state.Progress.Game(), c.rules);
  EXPECT_EQ(h.state.Progress.Continues(), 0);
  for (const std::string& event : h.frontEnd.events) EXPECT_NE(event.rfind("hiscore", 0), 0u) << event;
}

INSTANTIATE_TEST_SUITE_P(RuleSets, FreeGameSeats,
                         ::testing::Values(SeatCase{1, 1}, SeatCase{1, 2}, SeatCase{3, 1}, SeatCase{4, 2},
                                           SeatCase{5, 1}, SeatCase{6, 2}, SeatCase{7, 1}, SeatCase{7, 2},
                                           // level 0 in the seat of the closed border, with and
                                           // without its opening rules
                                           SeatCase{3, 2, 0}, SeatCase{5, 2, 0}),
                         [](const ::testing::TestParamInfo<SeatCase>& param) {
                           return "game" + std::to_string(param.param.rules) + "_seat" +
                                  std::to_string(param.param.personSeat) + "_level" + std::to_string(param.param.level);
                         });

// A few turns of a free game, the computer answering at once (no thinker).
class FreeGameHistory : public ::testing::TestWithParam<SeatCase> {
 protected:
  // The person's turn of one move or two; the computer answers.
  void PlayPersonsTurn() {
    for (int move = 0; move < SeatMoves(GetParam().rules, GetParam().personSeat); ++move) {
      ASSERT_TRUE(h.game.ClickSquare(PersonsSquare(h.state, GetParam().personSeat)));
    }
  }
  void PlayTurns(int turns) {
    for (int t = 0; t < turns; ++t) {
      before.push_back(h.state);
      PlayPersonsTurn();
      ASSERT_EQ(h.game.CurrentPhase(), Phase::PersonToMove) << "the game ended at turn " << t;
      after.push_back(h.state);
    }
  }

  HeadlessGame h;
  std::vector<GameState> before, after;
};

// Undo takes back the person's turn with the computer's answer, step by
// step, down to the start (or the computer's first move, which is not the
// person's to take back); redo plays them again, the answer chosen anew.
TEST_P(FreeGameHistory, UndoTakesBackTheTurnWithItsAnswerAndRedoPlaysThemAgain) {
  h.game.SeedDice(5);
  h.game.PlayAgainstComputer({GetParam().rules, 2, GetParam().personSeat});
  const std::size_t shownAtStart = h.frontEnd.turns.size();
  EXPECT_FALSE(h.game.CanUndo());
  PlayTurns(5);
  for (std::size_t i = before.size(); i-- > 0;) {
    ASSERT_TRUE(h.game.Undo()) << "turn " << i;
    ASSERT_TRUE(SameState(h.state, before[i])) << "turn " << i;
    EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
  }
  EXPECT_EQ(h.game.UndoRefusal(), HistoryRefusal::NothingThere);
  for (std::size_t i = 0; i < after.size(); ++i) {
    ASSERT_TRUE(h.game.Redo()) << "turn " << i;
    ASSERT_TRUE(SameState(h.state, after[i])) << "turn " << i;
    EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
  }
  EXPECT_EQ(h.game.RedoRefusal(), HistoryRefusal::NothingThere);
  EXPECT_EQ(h.frontEnd.turns.size() - shownAtStart,
            2 * (after.size() * (1 + static_cast<std::size_t>(SeatMoves(GetParam().rules, GetParam().personSeat)))));

  // Looked at step by step: to the start at once, and to the end as the
  // turns left it, nothing chosen again or shown.
  const std::size_t shown = h.frontEnd.turns.size();
  ASSERT_TRUE(h.game.StepToStart());
  EXPECT_TRUE(SameState(h.state, before.front()));
  ASSERT_TRUE(h.game.StepToEnd());
  EXPECT_TRUE(SameState(h.state, after.back()));
  EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
  EXPECT_EQ(h.frontEnd.turns.size(), shown);
  ASSERT_TRUE(h.game.Undo()) << "the turns stepped over are taken back as played ones";
  EXPECT_TRUE(SameState(h.state, before.back()));

  // Two steps back, then a move of the person's own ends the redo line.
  ASSERT_TRUE(h.game.Undo());
  ASSERT_TRUE(h.game.Undo());
  const Square other = OtherOpenSquare(h.state, GetParam().personSeat, PersonsSquare(h.state, GetParam().personSeat));
  ASSERT_TRUE(h.game.ClickSquare(other));
  EXPECT_FALSE(h.game.CanRedo());
}

INSTANTIATE_TEST_SUITE_P(Seats, FreeGameHistory, ::testing::Values(SeatCase{2, 1}, SeatCase{3, 2}, SeatCase{7, 2}),
                         [](const ::testing::TestParamInfo<SeatCase>& param) {
                           return "game" + std::to_string(param.param.rules) + "_seat" +
                                  std::to_string(param.param.personSeat);
                         });

// The computer thinks for a window: the person moved, the answer not come.
class FreeGameThinking : public ::testing::Test {
 protected:
  void SetUp() override {
    h.game.AttachThinker(&thinker);
    h.game.PlayAgainstComputer({1, 3, 1});
    ASSERT_TRUE(h.game.ClickSquare({5, 3}));
    ASSERT_EQ(h.game.CurrentPhase(), Phase::ComputerThinking);
    ASSERT_EQ(thinker.requests.size(), 1u);
    thinking = h.state;
  }

  HeadlessGame h;
  KeptThinker thinker;
  GameState thinking;
};

// Redo pressed while the turn before is still shown: the computer's answer
// is played again as it was given, not asked of the thinker, so each redo
// lands and brings its turn back.
TEST_F(FreeGameThinking, RedoAfterRedoBringsBackEachTurnWithItsAnswer) {
  ASSERT_TRUE(h.game.ComputerChose(thinker.Answer()));
  ASSERT_TRUE(h.game.ClickSquare({5, 3}));
  ASSERT_TRUE(h.game.ComputerChose(thinker.Answer()));
  ASSERT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
  const GameState end = h.state;
  const std::size_t asked = thinker.requests.size();
  ASSERT_TRUE(h.game.Undo());
  ASSERT_TRUE(h.game.Undo());
  h.frontEnd.turnsTakeTime = true;
  ASSERT_TRUE(h.game.Redo());
  EXPECT_EQ(h.game.CurrentPhase(), Phase::ShowingMove);
  EXPECT_TRUE(h.frontEnd.canRedo) << "offered while the person's move is shown";
  ASSERT_TRUE(h.game.Redo());
  h.frontEnd.EndTurn(h.game);
  EXPECT_EQ(h.game.CurrentPhase(), Phase::ShowingMove) << "the computer's answer, from the history";
  h.frontEnd.EndTurn(h.game);
  EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
  EXPECT_TRUE(SameState(h.state, end));
  EXPECT_EQ(thinker.requests.size(), asked) << "nothing chosen again";
}

TEST_F(FreeGameThinking, UndoGivesTheThinkingUpAndTheLateAnswerIsDropped) {
  EXPECT_FALSE(h.frontEnd.fieldEnabled);
  EXPECT_TRUE(h.frontEnd.canUndo);
  EXPECT_FALSE(h.frontEnd.canRedo);
  const ComputerChoice late = thinker.Answer();
  ASSERT_TRUE(h.game.Undo());
  EXPECT_EQ(thinker.stops, 1);
  EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
  const GameState undone = h.state;
  EXPECT_FALSE(h.game.ComputerChose(late));
  EXPECT_TRUE(SameState(h.state, undone));
  // The same move again asks anew; only the new request's answer is played.
  ASSERT_TRUE(h.game.ClickSquare({5, 3}));
  ASSERT_EQ(thinker.requests.size(), 2u);
  EXPECT_FALSE(h.game.ComputerChose(late));
  EXPECT_TRUE(h.game.ComputerChose(thinker.Answer()));
  EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
}

// Taken back while the computer thought, the person's move is the end of
// the line: stepped to it, the computer thinks again.
TEST_F(FreeGameThinking, TheEndOfALineTakenBackWhileThinkingHasTheComputerThink) {
  ASSERT_TRUE(h.game.Undo());
  ASSERT_TRUE(h.game.StepToEnd());
  EXPECT_TRUE(SameState(h.state, thinking));
  EXPECT_EQ(h.game.CurrentPhase(), Phase::ComputerThinking);
  ASSERT_EQ(thinker.requests.size(), 2u);
  EXPECT_TRUE(h.game.ComputerChose(thinker.Answer()));
  EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
}

TEST_F(FreeGameThinking, AStoppedAnswerIsNotPlayed) {
  ComputerChoice stopped = thinker.Answer();
  stopped.stopped = true;
  EXPECT_FALSE(h.game.ComputerChose(stopped));
  EXPECT_EQ(h.game.CurrentPhase(), Phase::ComputerThinking);
  EXPECT_TRUE(SameState(h.state, thinking));
}

// A new game asks first; given up, the thinking stops and the new game is
// the same free game again; kept, an answer that came during the question
// is played after it.
TEST_F(FreeGameThinking, NewGameAsksAndStartsTheSameFreeGameAgain) {
  h.frontEnd.yesNoAnswer = false;
  h.frontEnd.duringQuestion = [&] { EXPECT_TRUE(h.game.ComputerChose(thinker.Answer())); };
  h.game.NewGame();
  EXPECT_EQ(h.frontEnd.questions, 1);
  EXPECT_EQ(thinker.stops, 0);
  EXPECT_EQ(h.frontEnd.turns.back().mover, 2);
  EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);

  ASSERT_TRUE(h.game.ClickSquare({5, 3}));
  const ComputerChoice late = thinker.Answer();
  h.frontEnd.yesNoAnswer = true;
  h.game.NewGame();
  EXPECT_EQ(thinker.stops, 1);
  EXPECT_FALSE(h.game.ComputerChose(late));
  EXPECT_EQ(h.game.Kind(), GameKind::AgainstComputer);
  EXPECT_EQ(h.game.FreeGame(), (FreeGameSetup{1, 3, 1}));
  EXPECT_EQ(h.game.CheckedMode(), PlayMode::AgainstComputer);
  EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
  EXPECT_EQ(h.state.TotalMoves, 0);
}

// Given up for a game of two people whose names dialog is cancelled, the
// free game goes on: the computer is asked again, and answers.
TEST_F(FreeGameThinking, AGameGivenUpThatGoesOnIsThoughtForAgain) {
  h.frontEnd.namesAnswer = false;
  h.game.ChooseMode(PlayMode::TwoPlayers);
  EXPECT_EQ(h.frontEnd.questions, 1);
  EXPECT_EQ(thinker.stops, 1);
  EXPECT_EQ(h.game.Kind(), GameKind::AgainstComputer);
  ASSERT_EQ(h.game.CurrentPhase(), Phase::ComputerThinking);
  ASSERT_EQ(thinker.requests.size(), 2u);
  EXPECT_TRUE(SameState(thinker.requests.back().position, thinking));
  EXPECT_TRUE(h.game.ComputerChose(thinker.Answer()));
  EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
}

TEST_F(FreeGameThinking, ExitEndsTheProgramAtOnce) {
  h.game.RequestExit();
  EXPECT_EQ(h.frontEnd.questions, 1);
  EXPECT_EQ(h.frontEnd.programEnded, 1);
  EXPECT_EQ(thinker.stops, 1);
  EXPECT_EQ(h.game.CurrentPhase(), Phase::Closing);
  EXPECT_FALSE(h.game.ComputerChose(thinker.Answer()));
}

TEST(FreeGameSetupCheck, AValueOutOfRangeIsItsDefault) {
  const struct {
    FreeGameSetup given, kept;
  } cases[] = {
      {{7, HighestLevel(), 2}, {7, HighestLevel(), 2}},
      {{0, 2, 2}, {1, 2, 2}},
      {{8, 2, 2}, {1, 2, 2}},
      {{3, -1, 2}, {3, 0, 2}},
      {{3, HighestLevel() + 1, 1}, {3, 0, 1}},
      {{3, 1, 0}, {3, 1, 1}},
      {{3, 1, 3}, {3, 1, 1}},
  };
  for (const auto& c : cases) {
    HeadlessGame h;
    h.game.PlayAgainstComputer(c.given);
    EXPECT_EQ(h.game.FreeGame(), c.kept);
    EXPECT_EQ(h.state.Progress.Game(), c.kept.rules);
  }
}

}  // namespace
}  // namespace bramblox
