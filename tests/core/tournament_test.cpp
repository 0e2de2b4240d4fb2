// The tournament against the computer, driven headless through the game
// controller: wins, losses, replays, the high-score offers, giving up, the
// border rule and the computer's double move.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/game_controller.h"
#include "core/rules/tournament_games.h"
#include "support/scripted_front_end.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;

// Event lines as the scripted front end writes them. Tests compare whole event lists with these,
// so a missing, extra or misplaced message fails too.
const std::string kWon = "message won";
const std::string kSuperwin = "message superwin";
const std::string kReplay = "message replay";
const std::string kLost = "message lost";

// A tournament under way in the given game, past the opening rules, with the
// human's only square (3,3) and the computer's squares set by the test.
class Tournament : public ::testing::Test {
 protected:
  // Choosing the mode comes first, since the position is then written over what it set up, and the
  // events are cleared last so that a test sees just what its own steps cause. Later checks rest
  // on these numbers: one click takes TotalMoves from 140 to 141, and the untouched scores give a
  // lead of 500 - 320 = 180.
  void SetUpGame(int game, int continues) {
    headless.game.ChooseMode(PlayMode::Single);
    headless.SetUpPosition([&](GameState& s) {
      s.Progress.SetGame(static_cast<std::uint8_t>(game));
      s.Progress.SetContinues(continues);
      s.Position.MoveNumber = 30;
      s.TotalMoves = 140;
      s.Position.Score[1] = 500;
      s.Position.Score[2] = 320;
      s.Position.Field.Clear();
    });
    headless.frontEnd.events.clear();
  }
  // The human's click on (3,3) explodes it and takes the computer's only chip.
  void HumanAboutToWin() {
    // Call after SetUpGame, which empties the board: another chip of player 2 left standing would
    // keep the game undecided after the explosion.
    headless.SetUpPosition([&](GameState& s) {
      s.Position.Field.at(3, 3) = {1, 3};
      s.Position.Field.at(4, 3) = {2, 1};
    });
  }
  // The human's click on (3,3) leaves it beside the computer's full squares,
  // which take it whichever way they explode.
  void HumanAboutToLose() {
    // (4,3) lies straight beside (3,3) and (4,4) diagonally from it, so one of the two reaches it
    // under either pattern. The click raises (3,3) from one chip to two, too few to explode.
    headless.SetUpPosition([&](GameState& s) {
      s.Position.Field.at(3, 3) = {1, 1};
      s.Position.Field.at(4, 3) = {2, 3};
      s.Position.Field.at(4, 4) = {2, 3};
    });
  }
  // The whole turn runs inside the click: the computer's answer and the messages are in Events()
  // when it returns. False means that the click was not taken.
  bool Click(int column, int row) {
    return headless.game.ClickSquare({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
  }
  int Game() const { return headless.state.Progress.Game(); }
  int ContinuesLeft() const { return headless.state.Progress.Continues(); }
  const std::vector<std::string>& Events() const { return headless.frontEnd.events; }

  HeadlessGame headless;
};

TEST_F(Tournament, WinningAGameEarnsAContinueAndStartsTheNext) {
  SetUpGame(3, 0);
  HumanAboutToWin();
  ASSERT_TRUE(Click(3, 3));
  // No "computer" line comes first: the human's move decides the game before the computer may
  // answer.
  EXPECT_EQ(Events(), (std::vector<std::string>{kWon, "game 4"}));
  EXPECT_EQ(Game(), 4);
  EXPECT_EQ(ContinuesLeft(), 1);
  EXPECT_TRUE(headless.game.GameActive());
  EXPECT_EQ(headless.state.Position.MoveNumber, 0);
  EXPECT_EQ(headless.state.TotalMoves, 141) << "the moves run on over the tournament";
  EXPECT_GT(headless.state.Position.Score[1], 500) << "the scores run on too";
  // Game 4 closes the border, so its opening chips stand on squares inside it. Comparing the whole
  // field also shows that the chips of the won game are gone.
  TField start{};
  start.at(2, 2) = {1, 1};
  start.at(8, 5) = {2, 1};
  EXPECT_EQ(headless.state.Position.Field, start);
  EXPECT_TRUE(headless.frontEnd.fieldEnabled);
}

TEST_F(Tournament, WinningGameSevenEndsTheTournamentWithAHighScore) {
  SetUpGame(7, 3);
  HumanAboutToWin();
  ASSERT_TRUE(Click(3, 3));
  const GameState& s = headless.state;
  // The line gives score lead, total moves, game and rank; 255 stands where a lost tournament
  // names its game. The lead is read from the state because the winning move adds to the 500
  // points.
  const std::string offer = "hiscore " + std::to_string(s.Position.Score[1] - s.Position.Score[2]) + " 141 255 1";
  EXPECT_EQ(Events(), (std::vector<std::string>{kWon, offer, kSuperwin})) << "recorded before the last message";
  EXPECT_FALSE(headless.game.GameActive());
  EXPECT_FALSE(headless.frontEnd.fieldEnabled) << "the field stays disabled";
  EXPECT_EQ(headless.hiscores.Table().Slot(1).Game, kGameWon);
  EXPECT_EQ(NameText(headless.hiscores.Table().Slot(1)), "Игрок");
  EXPECT_FALSE(Click(5, 5)) << "clicks are ignored once the tournament is over";
}

struct LossCase {
  const char* name;
  int game, continues;
  int computerMoves;
  bool replayed;
};

class TournamentLoss : public Tournament, public ::testing::WithParamInterface<LossCase> {};

TEST_P(TournamentLoss, ReplaysWhileContinuesLastThenRecordsTheResult) {
  const LossCase& k = GetParam();
  SetUpGame(k.game, k.continues);
  HumanAboutToLose();
  ASSERT_TRUE(Click(3, 3));
  std::vector<std::string> events = Events();
  // The two besides the moves are the message and then the "game" line or the high-score offer.
  // Stopping on a wrong size also keeps the indexing and the erase below in range.
  ASSERT_EQ(events.size(), static_cast<std::size_t>(k.computerMoves + 2)) << k.name;
  for (int i = 0; i < k.computerMoves; ++i) EXPECT_EQ(events[i].rfind("computer ", 0), 0u) << k.name;
  events.erase(events.begin(), events.begin() + k.computerMoves);
  const GameState& s = headless.state;
  if (k.replayed) {
    EXPECT_EQ(events, (std::vector<std::string>{kReplay, "game " + std::to_string(k.game)})) << k.name;
    // The last continue still buys a replay: the game 6 case goes from 1 to 0 and is played again.
    EXPECT_EQ(ContinuesLeft(), k.continues - 1) << k.name;
    EXPECT_TRUE(headless.game.GameActive()) << k.name;
    EXPECT_EQ(s.Position.MoveNumber, 0) << k.name;
  } else {
    // Still 141, the 140 and the human's click: the computer's one or two answers add nothing to
    // the total.
    const std::string offer = "hiscore " + std::to_string(s.Position.Score[1] - s.Position.Score[2]) + " 141 " +
                              std::to_string(k.game) + " 1";
    EXPECT_EQ(events, (std::vector<std::string>{kLost, offer})) << k.name;
    EXPECT_FALSE(headless.game.GameActive()) << k.name;
    EXPECT_EQ(headless.hiscores.Table().Slot(1).Game, k.game) << k.name;
  }
  EXPECT_EQ(Game(), k.game) << k.name;
  EXPECT_EQ(headless.frontEnd.fieldEnabled, k.replayed) << k.name << ": a click is taken only in a game";
}

INSTANTIATE_TEST_SUITE_P(Cases, TournamentLoss,
                         ::testing::Values(LossCase{"game 4 with 2 continues", 4, 2, 1, true},
                                           LossCase{"game 5 with none", 5, 0, 1, false},
                                           LossCase{"game 2 with none", 2, 0, 1, false},
                                           LossCase{"game 6 with 1, two computer moves", 6, 1, 2, true},
                                           LossCase{"game 7 with none, two computer moves", 7, 0, 2, false}),
                         [](const ::testing::TestParamInfo<LossCase>& p) { return testing::CaseName(p.param.name); });

TEST_F(Tournament, ClosingTheRecordHoldersDialogRecordsNothing) {
  // Without a name the scripted dialog counts as closed. This is set before the click because the
  // offer is made during it.
  headless.frontEnd.recordName.reset();
  SetUpGame(5, 0);
  HumanAboutToLose();
  ASSERT_TRUE(Click(3, 3));
  // The space is part of the check, so a rank such as 10 would not pass as 0.
  EXPECT_EQ(Events().back().substr(Events().back().size() - 2), " 0") << "rank 0: " << Events().back();
  EXPECT_EQ(headless.hiscores.Table().Slot(1).State, kSlotEmpty);
}

struct AbandonCase {
  const char* name;
  int game;
  int totalMoves;
  bool yes;
  std::vector<std::string> events;  // with "hiscore" standing for the offer's line
  bool restarted;
};

class TournamentAbandoned : public Tournament, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(TournamentAbandoned, IsRecordedFromGameTwoOn) {
  const AbandonCase& k = GetParam();
  SetUpGame(k.game, 1);
  headless.SetUpPosition([&](GameState& s) {
    s.Position.Field.at(3, 3) = {1, 2};
    s.Position.Field.at(6, 3) = {2, 2};
    s.TotalMoves = static_cast<std::uint16_t>(k.totalMoves);
  });
  headless.frontEnd.yesNoAnswer = k.yes;
  const std::string offer = "hiscore 180 " + std::to_string(k.totalMoves) + " " + std::to_string(k.game) + " 1";
  headless.game.NewGame();
  std::vector<std::string> expected = k.events;
  for (std::string& e : expected) {
    if (e == "hiscore") e = offer;
  }
  EXPECT_EQ(Events(), expected) << k.name;
  EXPECT_EQ(Game(), k.restarted ? 1 : k.game) << k.name;
  // In the game 1 cases the number is 1 either way, so this square tells a restart from a game
  // left alone.
  EXPECT_EQ(headless.state.Position.Field.at(3, 3), k.restarted ? (TCell{0, 0}) : (TCell{1, 2})) << k.name;
}

// Game 1 expects no offer even after a move. The last case has No as its answer and still
// restarts, because before any move the question is not put.
INSTANTIATE_TEST_SUITE_P(
    Cases, TournamentAbandoned,
    ::testing::Values(AbandonCase{"game 4, Yes", 4, 60, true, {"asked", "hiscore", "game 1"}, true},
                      AbandonCase{"game 4, No", 4, 60, false, {"asked"}, false},
                      AbandonCase{"game 1 after a move, Yes", 1, 3, true, {"asked", "game 1"}, true},
                      AbandonCase{"game 1 before any move", 1, 0, false, {"game 1"}, true}),
    [](const ::testing::TestParamInfo<AbandonCase>& p) { return testing::CaseName(p.param.name); });

// What a web page keeps when it is left, where nothing can be asked: a
// tournament whose result counts, under way past its first move.
TEST_F(Tournament, IsToKeepOnlyUnderWayPastItsFirstMove) {
  SetUpGame(1, 1);
  headless.SetUpPosition([&](GameState& s) { s.TotalMoves = 0; });
  EXPECT_FALSE(headless.game.TournamentToKeep()) << "game 1 before any move";
  headless.SetUpPosition([&](GameState& s) { s.TotalMoves = 3; });
  EXPECT_TRUE(headless.game.TournamentToKeep()) << "game 1 after a move";
  SetUpGame(4, 0);
  HumanAboutToLose();
  EXPECT_TRUE(headless.game.TournamentToKeep()) << "game 4";
  ASSERT_TRUE(Click(3, 3));
  EXPECT_FALSE(headless.game.TournamentToKeep()) << "lost with no continue left";
  headless.game.ChooseMode(PlayMode::TwoPlayers);
  // The same count of 3 was enough in game 1 above, so the mode alone accounts for the answer.
  headless.SetUpPosition([&](GameState& s) { s.TotalMoves = 3; });
  EXPECT_FALSE(headless.game.TournamentToKeep()) << "two players";
}

TEST_F(Tournament, BorderSquaresAreClosedToTheHumanInGamesThreeToFive) {
  for (int game = 1; game <= 7; ++game) {
    SetUpGame(game, 0);
    headless.SetUpPosition([&](GameState& s) {
      s.Position.Field.at(5, 5) = {2, 1};
      s.Position.Field.at(2, 2) = {1, 1};
    });
    const bool closed = game >= 3 && game <= 5;
    EXPECT_EQ(Click(1, 3), !closed) << "game " << game;
    // Set up again because an accepted click on the border has already run a full turn, the
    // computer's answer included.
    SetUpGame(game, 0);
    headless.SetUpPosition([&](GameState& s) { s.Position.Field.at(5, 5) = {2, 1}; });
    EXPECT_TRUE(Click(2, 2)) << "game " << game;
  }
}

TEST_F(Tournament, ClickOnTheComputersSquareChangesNothing) {
  SetUpGame(1, 0);
  headless.SetUpPosition([&](GameState& s) { s.Position.Field.at(5, 5) = {2, 1}; });
  const GameState before = headless.state;
  // Cleared so that just the click's own switching counts: a refused click must not even disable
  // the field for a moment.
  headless.frontEnd.fieldSwitches.clear();
  EXPECT_FALSE(Click(5, 5));
  EXPECT_EQ(headless.state.Position.Field, before.Position.Field);
  EXPECT_EQ(headless.state.Position.MoveNumber, before.Position.MoveNumber);
  EXPECT_TRUE(headless.frontEnd.fieldSwitches.empty());
  EXPECT_TRUE(Events().empty());
}

TEST_F(Tournament, TheComputerMovesTwiceInGamesSixAndSeven) {
  for (int game = 1; game <= 7; ++game) {
    SetUpGame(game, 0);
    // The size of the event list stands for the number of computer moves, so the turn must not end
    // a game; the opening chips see to that. (5,3) is inside the border and so open in games 3 to
    // 5 too.
    headless.SetUpPosition([&](GameState& s) {
      s.Position.MoveNumber = 0;
      PutStartingChips(s.Position.Field, static_cast<std::uint8_t>(game));
    });
    ASSERT_TRUE(Click(5, 3)) << "game " << game;
    const int expected = game >= 6 ? 2 : 1;
    EXPECT_EQ(static_cast<int>(Events().size()), expected) << "game " << game;
  }
}

}  // namespace
}  // namespace bramblox
