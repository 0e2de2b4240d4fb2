// Player 1 kept off the closed border (games 3 to 5) with every inside
// square player 2's has no square it may play: it loses the game, told as a
// loss, in single play and in the free game from either seat, and the game
// is written down and opened again as decided.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/computer/skill_levels.h"
#include "core/game/game_controller.h"
#include "core/rules/legal_squares.h"
#include "core/rules/tournament_games.h"
#include "support/game_records.h"
#include "support/same_state.h"
#include "support/scripted_front_end.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using testing::SameState;
using Phase = GameController::Phase;

// Game 4 (no side wraps), player 1's turn past the opening rules: every
// inside square is player 2's but (2, 2), player 1's; player 1 also holds
// (5, 1) and the corner (1, 1), three chips there. Player 2's (1, 2) on the
// border is one chip from exploding onto both.
void SetUpLastInsideSquare(GameState& state) {
  state.Field.Clear();
  for (int column = 2; column <= 8; ++column) {
    for (int row = 2; row <= 5; ++row) state.Field.at(column, row) = {2, 1};
  }
  state.Field.at(2, 2) = {1, 1};
  state.Field.at(1, 1) = {1, 3};
  state.Field.at(5, 1) = {1, 1};
  state.Field.at(1, 2) = {2, 3};
  state.MoveNumber = 40;
  CountTallies(state);
}

TEST(ShutOut, OnlyPlayerOneOffAClosedBorderCanBeShutOut) {
  GameState state;
  state.Progress.SetGame(4);
  SetUpLastInsideSquare(state);
  EXPECT_TRUE(HasLegalSquare(state.Field, 4, 1, BorderSeat::ClosedToPlayer1));
  state.Field.at(2, 2) = {2, 1};
  CountTallies(state);
  EXPECT_FALSE(HasLegalSquare(state.Field, 4, 1, BorderSeat::ClosedToPlayer1));
  EXPECT_TRUE(HasLegalSquare(state.Field, 4, 1, BorderSeat::Open)) << "the demo's player 1 may play the border";
  EXPECT_TRUE(HasLegalSquare(state.Field, 4, 2, BorderSeat::ClosedToPlayer1))
      << "the border is closed to player 1 alone";
  EXPECT_TRUE(ShutOut(state));
  EXPECT_TRUE(GameDecided(state));
  state.Progress.SetGame(2);  // a game with the border open
  EXPECT_FALSE(ShutOut(state));
  EXPECT_FALSE(GameDecided(state));
}

// The person plays the last inside square; the computer takes it from the
// border, and the person, with chips left, has no square to play: the game
// is lost as one with no chips is, a continue spent or the tournament over.
TEST(ShutOut, TheTournamentsPersonLosesTheGame) {
  for (const int continues : {1, 0}) {
    HeadlessGame h;
    h.game.ChooseMode(PlayMode::Single);
    h.state.Progress.SetGame(4);
    h.state.Progress.SetContinues(continues);
    SetUpLastInsideSquare(h.state);
    h.frontEnd.events.clear();
    ASSERT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
    ASSERT_TRUE(h.game.ClickSquare({2, 2}));
    ASSERT_FALSE(h.frontEnd.events.empty());
    if (continues == 1) {
      EXPECT_EQ(h.frontEnd.events.front(), "computer 1 2") << "the computer took the square back";
      EXPECT_NE(std::find(h.frontEnd.events.begin(), h.frontEnd.events.end(), "message replay"),
                h.frontEnd.events.end());
      EXPECT_EQ(h.state.Progress.Game(), 4) << "game 4 again";
      EXPECT_EQ(h.state.Progress.Continues(), 0);
      EXPECT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
    } else {
      EXPECT_NE(h.state.ChipTotal[1], 0);
      EXPECT_NE(std::find(h.frontEnd.events.begin(), h.frontEnd.events.end(), "message lost"), h.frontEnd.events.end());
      EXPECT_EQ(h.game.CurrentPhase(), Phase::GameOver);
    }
  }
}

// The computer in player 1's seat of the tournament's rules, holding only
// border squares of game 4 with every inside square player 2's, has no move
// at any level: its turn plays nothing and counts nothing. In the demo's
// seats the border is open to it.
TEST(ShutOut, TheComputerOffAClosedBorderIsGivenNoMove) {
  for (int level = 0; level <= HighestLevel(); ++level) {
    for (const SeatRules seats : {SeatRules::Tournament, SeatRules::Plain}) {
      HeadlessGame h;
      h.state.Progress.SetGame(4);
      SetUpLastInsideSquare(h.state);
      h.state.Field.at(2, 2) = {2, 1};
      CountTallies(h.state);
      const GameState before = h.state;
      h.game.SetComputerPlayer({level, seats});
      const TurnRecord turn = h.game.PlayTurn(1, std::nullopt);
      if (seats == SeatRules::Tournament) {
        EXPECT_TRUE(turn.moves.empty()) << "level " << level;
        EXPECT_TRUE(SameState(h.state, before)) << "level " << level;
      } else {
        ASSERT_EQ(turn.moves.size(), 1u) << "level " << level;
        EXPECT_TRUE(OnBorder(turn.moves[0].square.Column, turn.moves[0].square.Row)) << "level " << level;
      }
    }
  }
}

struct SeatCase {
  Player personSeat;
  const char* told;
};

class ShutOutFreeGame : public ::testing::TestWithParam<SeatCase> {};

// The last inside square goes to player 2, whoever sits there; the free game
// ends at once, player 1 never asked for a move it cannot make.
TEST_P(ShutOutFreeGame, PlayerOneLosesFromEitherSeat) {
  const SeatCase c = GetParam();
  HeadlessGame h;
  h.game.PlayAgainstComputer({4, 0, c.personSeat});
  if (c.personSeat == 2) {
    // The computer has played its first move; the person is to move.
    SetUpLastInsideSquare(h.state);
    h.state.Field.at(2, 2) = {1, 1};
    CountTallies(h.state);
    h.state.CurrentPlayer = 2;
    ASSERT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
    ASSERT_TRUE(h.game.ClickSquare({1, 2}));
  } else {
    SetUpLastInsideSquare(h.state);
    ASSERT_EQ(h.game.CurrentPhase(), Phase::PersonToMove);
    ASSERT_TRUE(h.game.ClickSquare({2, 2}));
  }
  EXPECT_EQ(h.state.Field.at(2, 2).Owner, 2);
  EXPECT_NE(h.state.ChipTotal[1], 0);
  EXPECT_EQ(h.game.CurrentPhase(), Phase::GameOver);
  ASSERT_FALSE(h.frontEnd.events.empty());
  EXPECT_EQ(h.frontEnd.events.back(), c.told);
}

INSTANTIATE_TEST_SUITE_P(Seats, ShutOutFreeGame,
                         ::testing::Values(SeatCase{1, "message lost"}, SeatCase{2, "message won"}),
                         [](const ::testing::TestParamInfo<SeatCase>& param) {
                           return "person" + std::to_string(param.param.personSeat);
                         });

// A person who plays an own three-chip square when there is one, the first
// legal square otherwise.
Square PersonsSquare(const GameState& state, Player seat) {
  std::optional<Square> open;
  for (int i = 0; i < kSquares; ++i) {
    const Square s = SquareAtIndex(i);
    if (!MayPlay(state.Field, state.Progress.Game(), seat, s, BorderSeat::ClosedToPlayer1)) continue;
    if (state.Field.at(s.Column, s.Row).Chips == 3) return s;
    if (!open) open = s;
  }
  return open.value_or(Square{1, 1});
}

struct WholeGameCase {
  FreeGameSetup setup;
  std::uint32_t seed;
  const char* told;
};

class ShutOutWholeGame : public ::testing::TestWithParam<WholeGameCase> {};

// Whole free games that end with player 1 shut out, the person's seat or
// the computer's: told, written down, and opened again as decided, the
// computer not asked to move.
TEST_P(ShutOutWholeGame, IsWrittenDownAndOpenedAgainDecided) {
  const WholeGameCase c = GetParam();
  HeadlessGame played;
  played.state.Random.seed(c.seed);
  played.game.PlayAgainstComputer(c.setup);
  for (int turn = 0; turn < 400 && played.game.CurrentPhase() == Phase::PersonToMove; ++turn) {
    ASSERT_TRUE(played.game.ClickSquare(PersonsSquare(played.state, c.setup.personSeat)));
  }
  ASSERT_EQ(played.game.CurrentPhase(), Phase::GameOver);
  EXPECT_TRUE(ShutOut(played.state));
  EXPECT_NE(played.state.ChipTotal[1], 0);
  EXPECT_NE(played.state.ChipTotal[2], 0);
  EXPECT_EQ(played.frontEnd.events.back(), c.told);

  const std::string text = testing::Written(played.game);
  HeadlessGame opened;
  EXPECT_EQ(testing::Open(opened.game, text), std::nullopt);
  EXPECT_EQ(opened.game.CurrentPhase(), Phase::GameOver);
  EXPECT_TRUE(SameState(opened.state, played.state));
  EXPECT_EQ(testing::Written(opened.game), text);
}

INSTANTIATE_TEST_SUITE_P(Seats, ShutOutWholeGame,
                         ::testing::Values(WholeGameCase{{4, 1, 1}, 17, "message lost"},
                                           WholeGameCase{{5, 0, 2}, 11, "message won"}),
                         [](const ::testing::TestParamInfo<WholeGameCase>& param) {
                           return "rules" + std::to_string(param.param.setup.rules) + "_person" +
                                  std::to_string(param.param.setup.personSeat);
                         });

}  // namespace
}  // namespace bramblox
