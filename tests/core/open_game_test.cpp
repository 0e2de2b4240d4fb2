// Saved games opened by the start command, and the tournament kept when the
// program ends and resumed at the next start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/game_controller.h"
#include "support/game_records.h"
#include "support/same_state.h"
#include "support/scripted_front_end.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using testing::SameState;
using testing::TournamentInGame2;
using testing::WrittenDown;
using Phase = GameController::Phase;

// A game of two people, three turns in.
class SavedTwoPlayerGame : public ::testing::Test {
 protected:
  // Players 1, 2 and 1 move in turn, so player 2 is to move in the saved game. The running game
  // gets one turn on another square: it differs from the saved one, which lets a test tell which
  // of the two is on the board, and it has a turn to undo.
  void SetUp() override {
    saved.game.ChooseMode(PlayMode::TwoPlayers);
    for (const Square s : {Square{5, 3}, Square{4, 4}, Square{5, 3}}) ASSERT_TRUE(saved.game.ClickSquare(s));
    record = WrittenDown(saved.game);
    running.game.ChooseMode(PlayMode::TwoPlayers);
    ASSERT_TRUE(running.game.ClickSquare({2, 2}));
  }
  HeadlessGame saved;
  GameRecord record;
  HeadlessGame running;  // the game being played when one is opened
};

TEST_F(SavedTwoPlayerGame, ABadRecordIsRefusedBeforeAnythingIsAsked) {
  GameRecord bad = record;
  bad.turns[1].squares[0] = {5, 3};  // player 2 onto player 1's chip
  const GameState before = running.state;
  EXPECT_EQ(running.game.OpenGame(bad), RecordFault::IllegalMove);
  EXPECT_EQ(running.frontEnd.questions, 0) << "the running game is not given up for a bad file";
  EXPECT_TRUE(SameState(running.state, before));
  EXPECT_TRUE(running.game.CanUndo());
}

TEST_F(SavedTwoPlayerGame, OpensOnceTheRunningGameIsGivenUp) {
  const GameState before = running.state;
  running.frontEnd.yesNoAnswer = false;
  // A No is not a fault, so the result is nullopt here just as after a real opening; only the
  // comparison of the states below tells the two apart.
  EXPECT_EQ(running.game.OpenGame(record), std::nullopt);
  EXPECT_EQ(running.frontEnd.questions, 1);
  EXPECT_TRUE(SameState(running.state, before)) << "No: the game goes on";
  EXPECT_EQ(running.game.CurrentPhase(), Phase::PersonToMove);

  running.frontEnd.yesNoAnswer = true;
  EXPECT_EQ(running.game.OpenGame(record), std::nullopt);
  EXPECT_TRUE(SameState(running.state, saved.state));
  EXPECT_EQ(running.frontEnd.names[1], (PlayerName{NameRole::Typed, "Игрок 2"}));
  EXPECT_EQ(running.game.CurrentPhase(), Phase::PersonToMove);

  // From here a turn stays on show until EndTurn is called, which this test does not do. Player 2
  // is to move after the opened record and owns the chip on (4,4), so the click is legal and
  // leaves the game in the middle of a turn.
  running.frontEnd.turnsTakeTime = true;
  ASSERT_TRUE(running.game.ClickSquare({4, 4}));
  EXPECT_EQ(running.game.OpenGame(record), RecordFault::Busy) << "not while a turn is shown";
  EXPECT_EQ(running.game.WriteDownRefusal(), RecordFault::Busy);
}

// The thinker of a window, which has not answered yet.
struct SilentThinker : ComputerThinker {
  // Only notes the request, so the game stays in ComputerThinking until the test itself hands an
  // answer to ComputerChose.
  void Think(const ThinkRequest& request) override { requests.push_back(request); }
  void StopThinking() override { ++stops; }
  std::vector<ThinkRequest> requests;
  int stops = 0;
};

TEST_F(SavedTwoPlayerGame, OpenedWhileTheComputerThinksItsAnswerIsDropped) {
  HeadlessGame thinking;
  SilentThinker thinker;
  thinking.game.AttachThinker(&thinker);
  thinking.game.PlayAgainstComputer({3, 1, 1});
  ASSERT_TRUE(thinking.game.ClickSquare({5, 3}));
  ASSERT_EQ(thinking.game.CurrentPhase(), Phase::ComputerThinking);
  EXPECT_EQ(thinking.game.OpenGame(record), std::nullopt);
  EXPECT_EQ(thinker.stops, 1);
  EXPECT_TRUE(SameState(thinking.state, saved.state));
  // The late answer is a real one, worked out from the request of the game just given up.
  // ComputerChose must return false for it, and the second comparison shows that it changed
  // nothing on the opened board.
  EXPECT_FALSE(thinking.game.ComputerChose(ChooseComputerTurn(thinker.requests.back()))) << "too late";
  EXPECT_TRUE(SameState(thinking.state, saved.state));
}

// Opened while the demo plays, a saved game is checked as a game of its own
// mode, not of the demo's, which keeps no turns: no fault for a good record;
// the demo then stops after its move and nothing opens, as for any start
// command during the demo.
TEST_F(SavedTwoPlayerGame, OpenedDuringTheDemoIsCheckedInItsOwnMode) {
  HeadlessGame free;
  free.game.PlayAgainstComputer({1, 0, 1});
  ASSERT_TRUE(free.game.ClickSquare({5, 3}));
  HeadlessGame demo;
  // Keeps the demo's move on show, so both calls of OpenGame come in the middle of it. In a
  // two-player game that gives Busy; during the demo each good record gives nullopt.
  demo.frontEnd.turnsTakeTime = true;
  demo.game.StartDemo();
  for (const GameRecord& opened : {record, WrittenDown(free.game)}) {
    EXPECT_EQ(demo.game.OpenGame(opened), std::nullopt) << static_cast<int>(opened.mode);
  }
  EXPECT_EQ(demo.frontEnd.questions, 0);
  // Only now does the demo's move end and the stop take effect. NoGame afterwards shows that
  // neither record was opened, although both calls returned nullopt.
  demo.frontEnd.EndTurn(demo.game);
  EXPECT_FALSE(demo.game.DemoRunning());
  EXPECT_EQ(demo.game.CurrentPhase(), Phase::NoGame);
}

TEST(KeptTournament, KeptAtTheEndAndItsResultOfferedOnceResumed) {
  HeadlessGame first;
  first.frontEnd.keepsTournaments = true;
  ASSERT_EQ(first.game.ResumeTournament(TournamentInGame2()), std::nullopt);
  // One more turn makes the kept tournament differ from the record it was resumed from, so the
  // comparison of next with first fails if this turn is lost.
  ASSERT_TRUE(first.game.ClickSquare({5, 3}));
  first.frontEnd.events.clear();
  first.game.RequestExit();
  EXPECT_EQ(first.frontEnd.events, (std::vector<std::string>{"asked"})) << "no result offered: it is kept";
  EXPECT_EQ(first.frontEnd.programEnded, 1);
  ASSERT_TRUE(first.frontEnd.kept);

  HeadlessGame next;
  ASSERT_EQ(next.game.ResumeTournament(*first.frontEnd.kept), std::nullopt);
  EXPECT_TRUE(SameState(next.state, first.state));
  EXPECT_EQ(next.game.Kind(), GameKind::Tournament);
  next.frontEnd.events.clear();
  next.game.NewGame();  // given up, answered Yes
  ASSERT_GE(next.frontEnd.events.size(), 2u);
  // With a start position of 0, rfind can match only at the front of the text, so this tests for a
  // prefix.
  EXPECT_EQ(next.frontEnd.events[1].rfind("hiscore ", 0), 0u) << "the resumed tournament's result counts";
}

// The cases differ in what becomes of the result. A front end that cannot keep the tournament is
// offered the result at the exit; a tournament opened from a saved game is neither kept nor
// offered, even where the front end keeps tournaments.
TEST(KeptTournament, NotKeptWhereItsResultWouldNotCount) {
  struct Case {
    const char* description;
    bool frontEndKeeps;
    bool opened;  // from a saved game, not resumed
    bool resultOffered;
  };
  const Case cases[] = {
      {"the front end could not keep it", false, false, true},
      {"opened from a saved game", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    HeadlessGame headless;
    headless.frontEnd.keepsTournaments = c.frontEndKeeps;
    const GameRecord record = TournamentInGame2();
    ASSERT_EQ(c.opened ? headless.game.OpenRecord(record) : headless.game.ResumeTournament(record), std::nullopt);
    ASSERT_TRUE(headless.game.ClickSquare({5, 3}));
    headless.frontEnd.events.clear();
    headless.game.RequestExit();
    EXPECT_FALSE(headless.frontEnd.kept);
    ASSERT_FALSE(headless.frontEnd.events.empty());
    EXPECT_EQ(headless.frontEnd.events.front(), "asked");
    const bool offered = headless.frontEnd.events.size() > 1 && headless.frontEnd.events[1].rfind("hiscore ", 0) == 0;
    EXPECT_EQ(offered, c.resultOffered);
    EXPECT_EQ(headless.frontEnd.programEnded, 1);
  }
}

TEST(KeptTournament, OnlyATournamentIsResumed) {
  GameRecord record = TournamentInGame2();
  record.mode = RecordMode::TwoPlayers;
  record.rules = 1;
  HeadlessGame headless;
  EXPECT_EQ(headless.game.ResumeTournament(record), RecordFault::BadValue);
  // The refusal must leave a new controller with no game at all, not one half set up.
  EXPECT_EQ(headless.game.Kind(), GameKind::None);
}

}  // namespace
}  // namespace bramblox
