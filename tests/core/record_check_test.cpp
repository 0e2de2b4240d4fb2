// A saved game played through apart from the running game (as the window
// does it on a worker), then opened in its place: the same game as one
// opened in place, refused for the same reasons, told its progress and
// stopped when asked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/game_controller.h"
#include "core/game/game_record_check.h"
#include "support/game_records.h"
#include "support/same_state.h"
#include "support/scripted_front_end.h"

namespace bramblox {
namespace {

using testing::EngineMoves;
using testing::HeadlessGame;
using testing::SameState;
using testing::TournamentInGame2;
using testing::WrittenDown;

// The games of each kind, a few turns in, written down.
GameRecord TwoPlayers() {
  // The checks in these helpers are EXPECT, not ASSERT: a failed ASSERT leaves its function by a
  // plain return, which does not compile in a function that returns a value.
  HeadlessGame saved;
  saved.game.ChooseMode(PlayMode::TwoPlayers);
  for (const Square s : {Square{5, 3}, Square{4, 4}, Square{5, 3}}) EXPECT_TRUE(saved.game.ClickSquare(s));
  return WrittenDown(saved.game);
}

GameRecord Tournament() {
  HeadlessGame saved;
  EXPECT_EQ(saved.game.OpenRecord(TournamentInGame2()), std::nullopt);
  for (const Square s : {Square{5, 3}, Square{4, 4}}) EXPECT_TRUE(saved.game.ClickSquare(s));
  return WrittenDown(saved.game);
}

GameRecord AgainstLevel1() {
  HeadlessGame saved;
  saved.game.PlayAgainstComputer({3, 1, 2});  // the computer opens
  for (const Square s : {Square{5, 3}, Square{4, 4}}) {
    // The computer opens and so is player 1. With no thinker attached it answers before
    // ClickSquare returns, and may already have taken one of these squares. A click there would be
    // refused, so the square is passed over.
    if (saved.state.Field.at(s.Column, s.Row).Owner == 1) continue;
    EXPECT_TRUE(saved.game.ClickSquare(s));
  }
  return WrittenDown(saved.game);
}

TEST(RecordCheckedApart, OpensTheSameGameAsOneOpenedInPlace) {
  const struct {
    const char* description;
    GameRecord record;
  } cases[] = {
      {"two players", TwoPlayers()},
      {"a tournament", Tournament()},
      {"against level 1", AgainstLevel1()},
      {"the engine's moves", EngineMoves(700)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    HeadlessGame inPlace, apart;
    ASSERT_EQ(inPlace.game.OpenGame(c.record), std::nullopt);
    const CheckedRecord checked = CheckGameRecord(c.record);
    ASSERT_TRUE(checked.game);
    ASSERT_EQ(apart.game.OpenGame(checked.game), std::nullopt);
    EXPECT_TRUE(SameState(apart.state, inPlace.state));
    EXPECT_EQ(apart.game.Kind(), inPlace.game.Kind());
    EXPECT_EQ(apart.game.CurrentPhase(), inPlace.game.CurrentPhase());
    EXPECT_EQ(apart.game.FreeGame(), inPlace.game.FreeGame());
    EXPECT_EQ(apart.frontEnd.names[0], inPlace.frontEnd.names[0]);
    EXPECT_EQ(apart.frontEnd.names[1], inPlace.frontEnd.names[1]);
    // The written text also holds the turns, so two games that stand alike but got there by
    // different turns fail here.
    EXPECT_EQ(WriteGameRecord(WrittenDown(apart.game)), WriteGameRecord(WrittenDown(inPlace.game)));
    // Taken back to the start, both stand where the record started.
    EXPECT_EQ(apart.game.CanStepBack(), inPlace.game.CanStepBack());
    if (apart.game.CanStepBack()) {
      ASSERT_TRUE(apart.game.StepToStart());
      ASSERT_TRUE(inPlace.game.StepToStart());
      EXPECT_TRUE(SameState(apart.state, inPlace.state));
    }
  }
}

TEST(RecordCheckedApart, RefusedForTheSameReasonsAndTheGameLeftAsItWas) {
  const GameRecord good = EngineMoves(40);
  GameRecord onTheOpponent = TwoPlayers();
  onTheOpponent.turns[1].squares[0] = {5, 3};
  GameRecord notTheComputer = good;
  // Moves the last turn one column on, with 9 going round to 1: 4 gives 5, 9 gives 1. The result
  // stays on the board and is never the column the engine chose.
  notTheComputer.turns.back().squares[0].Column = notTheComputer.turns.back().squares[0].Column % 9 + 1;
  for (const GameRecord& bad : {onTheOpponent, notTheComputer}) {
    HeadlessGame running;
    running.game.ChooseMode(PlayMode::TwoPlayers);
    ASSERT_TRUE(running.game.ClickSquare({2, 2}));
    const GameState before = running.state;
    // The expected fault is taken from the opening in place rather than named, so the two ways
    // must agree whatever the reason is. It is asserted to exist before it is dereferenced below.
    const std::optional<RecordFault> inPlace = running.game.OpenGame(bad);
    ASSERT_TRUE(inPlace);
    const CheckedRecord checked = CheckGameRecord(bad);
    EXPECT_FALSE(checked.game);
    EXPECT_EQ(checked.fault, *inPlace);
    EXPECT_TRUE(SameState(running.state, before));
  }
}

TEST(RecordCheckedApart, TellsItsProgressAndStopsWhenAsked) {
  const GameRecord record = EngineMoves(1000);
  std::vector<std::size_t> told;
  const CheckedRecord whole = CheckGameRecord(record, [&](std::size_t turns) {
    told.push_back(turns);
    return true;
  });
  EXPECT_TRUE(whole.game);
  // Told before the first turn and then after every 256. The next call would come at 1024, past
  // the 1000 turns, and none is made at the end.
  EXPECT_EQ(told, (std::vector<std::size_t>{0, 256, 512, 768}));

  int asked = 0;
  // The first call returns true (1 < 2) and the second false (2 < 2), so the check is given up at
  // turn 256. A stop yields no game and the fault Busy.
  const CheckedRecord stopped = CheckGameRecord(record, [&](std::size_t) { return ++asked < 2; });
  EXPECT_FALSE(stopped.game);
  EXPECT_EQ(stopped.fault, RecordFault::Busy);
  EXPECT_EQ(asked, 2) << "stopped at once";
}

TEST(RecordCheckedApart, KeepsTheFreeGameLastChosen) {
  HeadlessGame running;
  running.game.PlayAgainstComputer({3, 2, 1});
  const FreeGameSetup chosen = running.game.FreeGame();
  // CheckGameRecord gets nothing but the record, so the checked game cannot know the free game
  // chosen here. OpenGame has to keep the running controller's own choice when it puts the checked
  // game in place.
  ASSERT_EQ(running.game.OpenGame(CheckGameRecord(Tournament()).game), std::nullopt);
  EXPECT_EQ(running.game.Kind(), GameKind::Tournament);
  EXPECT_EQ(running.game.FreeGame(), chosen) << "\"New game\" of a free game starts the one chosen";
}

}  // namespace
}  // namespace bramblox
