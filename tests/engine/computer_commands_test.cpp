// The computer player's engine commands, through the text protocol.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/computer/random_below.h"
#include "core/computer/skill_levels.h"
#include "engine/engine.h"

namespace bramblox::engine {
namespace {

// Every test gets a fresh Session and talks to it in lines of text, as a user of the protocol
// does. A success comes back as "= text" and a refusal as "? reason", both closed by an empty
// line. Where the text is not enough, tests look into session.engine() or work out the expected
// result with the same core functions and an equally seeded generator.
class ComputerCommands : public testing::Test {
 protected:
  std::string Run(const std::string& line) { return session.HandleLine(line); }
  // The result text of a command that must succeed.
  std::string Ok(const std::string& line) {
    // The mark "= " in front and the two line ends behind are cut off: "= 12\n\n" has 6 characters
    // and gives "12", a bare "= \n\n" has 4 and gives "". A failed expectation does not stop the
    // test here, so the size check keeps the subtraction from going below zero on a shorter reply.
    const std::string out = Run(line);
    EXPECT_EQ(out.rfind("= ", 0), 0u) << line << " -> " << out;
    return out.size() >= 4 ? out.substr(2, out.size() - 4) : std::string();
  }
  // Shows the counters and the board, but not the random generator, which needs a check of its
  // own.
  std::string Snapshot() { return Ok("state") + "\n" + Ok("field"); }

  Session session;
};

TEST_F(ComputerCommands, SeedAndRandomBelowFollowTheGenerator) {
  EXPECT_EQ(Run("seed 12345"), "= \n\n");
  // A second generator runs beside the session's. Both must be asked for the same bounds in the
  // same order, or their later numbers no longer match.
  std::mt19937 dice(12345);
  for (const std::uint32_t n : {1u, 6u, 9u, 53u, 4294967295u}) {
    EXPECT_EQ(Ok("randombelow " + std::to_string(n)), std::to_string(RandomBelow(dice, n)));
  }
  // The largest seed that fits 32 bits; one more is refused in the test below.
  Ok("seed 4294967295");
  dice.seed(4294967295u);
  EXPECT_EQ(Ok("randombelow 1000"), std::to_string(RandomBelow(dice, 1000)));
}

TEST_F(ComputerCommands, BadArgumentsAreRefused) {
  // A missing, extra or non-numeric word is a syntax error. A well-formed number outside the
  // command's range, negative ones included, is an invalid argument.
  const std::pair<const char*, const char*> cases[] = {
      {"seed", "? syntax error\n\n"},
      {"seed x", "? syntax error\n\n"},
      {"seed 1 2", "? syntax error\n\n"},
      {"seed 4294967296", "? invalid argument\n\n"},
      {"seed -1", "? invalid argument\n\n"},
      {"randombelow 0", "? invalid argument\n\n"},
      {"randombelow 4294967296", "? invalid argument\n\n"},
      {"randombelow", "? syntax error\n\n"},
      {"genmove", "? syntax error\n\n"},
      {"genmove 3", "? invalid argument\n\n"},
      {"genmove 0", "? invalid argument\n\n"},
      {"genmove red", "? syntax error\n\n"},
      {"computer_turn 2", "? syntax error\n\n"},
      {"level -1", "? invalid argument\n\n"},
      {"level 99", "? invalid argument\n\n"},
      {"level two", "? syntax error\n\n"},
      {"level 1 2", "? syntax error\n\n"},
      {"levels 1", "? syntax error\n\n"},
  };
  for (const auto& [line, reply] : cases) EXPECT_EQ(Run(line), reply) << line;
}

TEST_F(ComputerCommands, GenMoveCountsPlayerOnesMovesAndScores) {
  Ok("startpos");
  Ok("seed 3");
  const std::string square = Ok("genmove 1");
  // The reply is "column row" with one digit each, so "5 3" has its digits at positions 0 and 2.
  const int column = square[0] - '0';
  const int row = square[2] - '0';
  // The opening rules drop the chip on a quiet square away from (1,1): two
  // chips on two squares score 4 this early.
  EXPECT_EQ(Ok("state"),
            "game=1 move_number=1 total_moves=1 captured=0 score1=4 score2=0 chips1=2 cells1=2 chips2=1 cells2=1");
  EXPECT_EQ(session.engine().state.Position.Field.at(column, row), (TCell{1, 1}));
  Ok("genmove 2");
  EXPECT_NE(Ok("state").find("move_number=1 total_moves=1"), std::string::npos) << "player 2's moves are not counted";
}

TEST_F(ComputerCommands, SameSeedPlaysTheSameGame) {
  Session other;
  std::string mine, theirs;
  for (Session* s : {&session, &other}) {
    std::string& log = s == &session ? mine : theirs;
    for (const char* line : {"variant 7", "startpos", "seed 99", "set move_number 30"}) s->HandleLine(line);
    // The raw replies are logged rather than checked with Ok, so a refusal such as "? no move" is
    // compared like a move and does not fail the test by itself.
    for (int turn = 0; turn < 12; ++turn) {
      log += s->HandleLine("genmove 1");
      log += s->HandleLine("computer_turn");
    }
    log += s->HandleLine("state") + s->HandleLine("field");
  }
  EXPECT_EQ(mine, theirs);
}

TEST_F(ComputerCommands, ComputerTurnMovesTwiceInGamesSixAndSeven) {
  for (const int game : {1, 5, 6, 7}) {
    Ok("variant " + std::to_string(game));
    Ok("startpos");
    Ok("set move_number 30");
    const std::string squares = Ok("computer_turn");
    // Numbers are separated by single spaces: "5 3" has one space and counts 2, two squares have
    // three spaces and count 4.
    const auto numbers = std::count(squares.begin(), squares.end(), ' ') + 1;
    EXPECT_EQ(numbers, game >= 6 ? 4 : 2) << "game " << game << ": " << squares;
  }
}

TEST_F(ComputerCommands, NoMoveChangesNothing) {
  // Player 1 gets one chip on each of the 54 squares, which leaves player 2 no square to play on.
  Ok("clear_board");
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 6; ++r) Ok("setup " + std::to_string(c) + ' ' + std::to_string(r) + " 1 1");
  }
  Ok("seed 8");
  const std::string before = Snapshot();
  EXPECT_EQ(Run("genmove 2"), "? no move\n\n");
  EXPECT_EQ(Run("computer_turn"), "? no move\n\n");
  EXPECT_EQ(Snapshot(), before);
  // The generator was not touched either.
  std::mt19937 dice(8);
  // The first number after seed 8 must still be the next one, so neither refused command may have
  // drawn any.
  EXPECT_EQ(Ok("randombelow 100"), std::to_string(RandomBelow(dice, 100)));
}

// Player 1's move once either counter stands at 65535 is not played, by the
// computer or by a person, and says so.
TEST_F(ComputerCommands, CountersAtTheirEndLeavePlayerOneNoMove) {
  for (const char* counter : {"move_number", "total_moves"}) {
    for (const int level : {0, 2}) {
      SCOPED_TRACE(std::string(counter) + " at level " + std::to_string(level));
      // The counter is set last, after startpos, so that it stands at its end when the moves are
      // tried.
      const std::string setUp[] = {"variant 5", "startpos", "seed 3", "level " + std::to_string(level),
                                   "set " + std::string(counter) + " 65535"};
      for (const std::string& line : setUp) Ok(line);
      const std::string before = Snapshot();
      EXPECT_EQ(Run("genmove 1"), "? no move\n\n");
      EXPECT_EQ(Run("play 5 3 1"), "? illegal move\n\n");
      EXPECT_EQ(Snapshot(), before);
      // Player 2's moves are not counted, so the same counters must not stop them.
      Ok("genmove 2");
      Ok("play 5 3 2");
    }
  }
}

// genmove plays the engine's level (plain seats: one square, every open
// square), computer_turn the level in player 2's tournament seat; the game's
// own computer stays the stated player for every other command.
TEST_F(ComputerCommands, LevelChoosesWhoPlaysGenMoveAndComputerTurn) {
  EXPECT_EQ(Ok("levels"), std::to_string(HighestLevel()));
  EXPECT_EQ(Ok("level"), "0");
  Ok("level 2");
  EXPECT_EQ(Ok("level"), "2");
  for (const char* line : {"variant 6", "startpos", "seed 5", "set move_number 30"}) Ok(line);
  GameState expected;
  expected.Progress = session.engine().state.Progress;
  expected.Position.Field = session.engine().state.Position.Field;
  // The 30 set above plus the move player 1 is about to make.
  expected.Position.MoveNumber = 31;
  expected.Random.seed(5);
  const auto first = ChooseLevelMove(expected, 1, {2, SeatRules::Plain});
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(Ok("genmove 1"), std::to_string(first->Column) + ' ' + std::to_string(first->Row));
  EXPECT_EQ(session.engine().game.Computer().level, 0);
  // Taken between the two commands, because the second choice starts from the board that genmove
  // left. The generator in expected is not seeded again, as the session's is not.
  expected.Position.Field = session.engine().state.Position.Field;
  const auto second = ChooseLevelMove(expected, 2, {2, SeatRules::Tournament}, 2);
  ASSERT_TRUE(second.has_value());
  const std::string turn = Ok("computer_turn");
  // Only the first of the two squares is compared with the choice; the second is merely counted.
  EXPECT_EQ(turn.substr(0, 3), std::to_string(second->Column) + ' ' + std::to_string(second->Row));
  EXPECT_EQ(std::count(turn.begin(), turn.end(), ' '), 3) << "the double move of game 6";
  EXPECT_EQ(session.engine().game.Computer().level, 0);
}

TEST_F(ComputerCommands, AreListed) {
  for (const char* name : {"seed", "randombelow", "genmove", "computer_turn", "level", "levels"}) {
    EXPECT_EQ(Run(std::string("known_command ") + name), "= true\n\n") << name;
  }
}

}  // namespace
}  // namespace bramblox::engine
