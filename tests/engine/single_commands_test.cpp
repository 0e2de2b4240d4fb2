// The tournament's engine commands: the answers a script sees, event by event.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "support/temp_dir.h"

namespace bramblox::engine {
namespace {

// The engine keeps its table in its current directory, so each test moves
// into a directory of its own.
class SingleCommands : public ::testing::Test {
 protected:
  SingleCommands() : home_(std::filesystem::current_path()) { std::filesystem::current_path(dir.path()); }
  ~SingleCommands() override { std::filesystem::current_path(home_); }

  std::string Run(const std::string& line) { return session.HandleLine(line); }
  // The result text of a command that must succeed.
  std::string Ok(const std::string& line) {
    const std::string out = Run(line);
    EXPECT_EQ(out.rfind("= ", 0), 0u) << line << " -> " << out;
    return out.size() >= 4 ? out.substr(2, out.size() - 4) : std::string();
  }

  testing::TempDir dir;
  Session session;

 private:
  std::filesystem::path home_;
};

TEST_F(SingleCommands, StartAndFirstMoveOfATournament) {
  EXPECT_EQ(Ok("tournament"), "game=1 continues=0 active=0 vs_computer=0");
  EXPECT_EQ(Ok("single_start"), "game 1");
  EXPECT_EQ(Ok("tournament"), "game=1 continues=0 active=1 vs_computer=1");
  Ok("seed 5");
  const std::string answer = Ok("single_click 5 3");
  EXPECT_EQ(answer.rfind("computer ", 0), 0u) << answer;
  EXPECT_EQ(answer.find('\n'), std::string::npos) << "one move of the computer in game 1: " << answer;
  EXPECT_EQ(Ok("single_click 9 6"), "ignored") << "the computer's square";
}

TEST_F(SingleCommands, WinLossAndGivingUpAnswerTheirEvents) {
  Ok("single_start");
  // Game 1 won at once: the computer's only chip is taken.
  Ok("clear_board");
  Ok("setup 3 3 1 3");
  Ok("setup 4 3 2 1");
  EXPECT_EQ(Ok("single_click 3 3"), "message won\ngame 2");
  EXPECT_EQ(Ok("tournament"), "game=2 continues=1 active=1 vs_computer=1");

  // Game 2 lost with a continue left: replayed.
  Ok("clear_board");
  Ok("set move_number 40");
  Ok("setup 3 3 1 1");
  Ok("setup 4 3 2 3");
  const std::string replay = Ok("single_click 3 3");
  EXPECT_NE(replay.find("\nmessage replay\ngame 2"), std::string::npos) << replay;
  EXPECT_EQ(Ok("tournament"), "game=2 continues=0 active=1 vs_computer=1");

  // Given up in game 2 after a question: recorded, a new tournament starts.
  Ok("record_name Алиса Петрова");
  Ok("set total_moves 12");
  EXPECT_EQ(Ok("new no"), "asked");
  const std::string abandoned = Ok("new yes");
  EXPECT_EQ(abandoned.rfind("asked\nhiscore ", 0), 0u) << abandoned;
  EXPECT_NE(abandoned.find(" 12 2 1\ngame 1"), std::string::npos) << abandoned;
  EXPECT_NE(Ok("hiscores").find("Алиса Петрова"), std::string::npos);
}

// Game 4: the person's last inside square is taken from the border, and the
// person, chips left on the border alone, has no square to play: lost.
TEST_F(SingleCommands, APersonWithNoSquareToPlayLosesTheGame) {
  Ok("single_start");
  Ok("variant 4");
  Ok("clear_board");
  Ok("set move_number 40");
  for (int column = 2; column <= 8; ++column) {
    for (int row = 2; row <= 5; ++row) Ok("setup " + std::to_string(column) + ' ' + std::to_string(row) + " 2 1");
  }
  Ok("setup 2 2 1 1");
  Ok("setup 1 1 1 3");
  Ok("setup 5 1 1 1");
  Ok("setup 1 2 2 3");
  const std::string answer = Ok("single_click 2 2");
  EXPECT_EQ(answer.rfind("computer 1 2\nmessage lost\nhiscore ", 0), 0u) << answer;
  EXPECT_EQ(Ok("single_click 5 5"), "ignored") << "the game is over";
  EXPECT_EQ(Ok("tournament"), "game=4 continues=0 active=0 vs_computer=1");
}

TEST_F(SingleCommands, AResultThatCannotBeSavedSaysSo) {
  std::filesystem::create_directory("Hiscores.dat");  // nothing can be written there
  Ok("record_name Ева");
  Ok("single_start");
  Ok("variant 7");
  Ok("clear_board");
  Ok("setup 3 3 1 3");
  Ok("setup 4 3 2 1");
  const std::string answer = Ok("single_click 3 3");
  EXPECT_EQ(answer.substr(0, 20), "message won\nhiscore ") << answer;
  EXPECT_NE(answer.find(" 255 1 unsaved\nmessage superwin"), std::string::npos) << answer;
  EXPECT_NE(Ok("hiscores").find("Ева"), std::string::npos) << "kept for the rest of the run";
}

TEST_F(SingleCommands, BadArgumentsAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"single_start 1", "? syntax error\n\n"},
      {"single_click 1", "? syntax error\n\n"},
      {"single_click 10 1", "? invalid argument\n\n"},
      {"single_click 1 7", "? invalid argument\n\n"},
      {"single_click a b", "? syntax error\n\n"},
      {"new", "? syntax error\n\n"},
      {"new maybe", "? syntax error\n\n"},
      {"record_name", "? syntax error\n\n"},
      {"tournament now", "? syntax error\n\n"},
  };
  for (const auto& [line, reply] : cases) EXPECT_EQ(Run(line), reply) << line;
  EXPECT_EQ(Run("single_click 5 5"), "= ignored\n\n") << "no game running";
}

}  // namespace
}  // namespace bramblox::engine
