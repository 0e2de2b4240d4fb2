// The engine's history commands: undo, redo, save_game, load_game.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/engine.h"
#include "support/temp_dir.h"

namespace bramblox::engine {
namespace {

// The engine keeps its table in its current directory, so each test moves
// into a directory of its own; the games are saved there too.
class HistoryCommands : public ::testing::Test {
 protected:
  // The starting directory is remembered before the move and restored in the destructor body,
  // which runs before dir is destroyed.
  HistoryCommands() : home_(std::filesystem::current_path()) { std::filesystem::current_path(dir.path()); }
  ~HistoryCommands() override { std::filesystem::current_path(home_); }

  // The static forms take the session as an argument, so a test can treat a second session just
  // like the fixture's own.
  static std::string Run(Session& s, const std::string& line) { return s.HandleLine(line); }
  // Cuts the two-character mark and the two closing line feeds: "= 5 3\n\n" becomes "5 3", and "=
  // \n\n" becomes an empty string. A refused command fails the test but does not stop it.
  static std::string Ok(Session& s, const std::string& line) {
    const std::string out = Run(s, line);
    EXPECT_EQ(out.rfind("= ", 0), 0u) << line << " -> " << out;
    return out.size() >= 4 ? out.substr(2, out.size() - 4) : std::string();
  }
  std::string Run(const std::string& line) { return Run(session, line); }
  std::string Ok(const std::string& line) { return Ok(session, line); }
  // Joins counters and squares, so one comparison notices a difference in either.
  static std::string Position(Session& s) { return Ok(s, "state") + "\n" + Ok(s, "field"); }

  // Game 6 from its start: a person's move, the computer's double turn, the
  // demo's move.
  void PlayGameSix() {
    // Leaves four entries in positions: the start at index 0, then one after each turn, so back()
    // is the end of the game.
    for (const char* line : {"variant 6", "startpos", "seed 9"}) Ok(line);
    positions.push_back(Position(session));
    for (const char* line : {"play 5 3 1", "computer_turn", "genmove 1"}) {
      Ok(line);
      positions.push_back(Position(session));
    }
  }

  testing::TempDir dir;
  Session session;
  std::vector<std::string> positions;

 private:
  std::filesystem::path home_;
};

// Three undos go back through positions 2, 1 and 0. The fourth is refused because the setup
// commands before the first turn are not steps of the history. The new move is made with one turn
// still left to redo, so the last refusal shows that this turn was dropped.
TEST_F(HistoryCommands, UndoAndRedoFollowEachTurnPlayed) {
  PlayGameSix();
  for (int i = 2; i >= 0; --i) {
    Ok("undo");
    EXPECT_EQ(Position(session), positions[static_cast<std::size_t>(i)]) << "turn " << i << " taken back";
  }
  EXPECT_EQ(Run("undo"), "? nothing to undo\n\n");
  Ok("redo");
  Ok("redo");
  EXPECT_EQ(Position(session), positions[2]);
  Ok("play 1 1 1");
  EXPECT_EQ(Run("redo"), "? nothing to redo\n\n") << "a new move ends the redo line";
}

// Each edit follows a real move, so there would be something to undo if the edit had kept the
// history. Choosing a seed or a variant counts as such an edit too.
TEST_F(HistoryCommands, BoardCommandsStartANewHistory) {
  for (const char* edit : {"setup 3 3 1 2", "place 3 3 1", "set score1 5", "clear_board", "seed 4", "variant 2"}) {
    Ok("clear_board");
    Ok("startpos");
    Ok("play 5 3 1");
    Ok(edit);
    const std::string edited = Position(session);
    EXPECT_EQ(Run("undo"), "? nothing to undo\n\n") << edit;
    EXPECT_EQ(Position(session), edited) << edit;
  }
  EXPECT_EQ(Run("redo"), "? nothing to redo\n\n");
}

// The click has really been played, so the refusal comes from the kind of game and not from an
// empty history.
TEST_F(HistoryCommands, NotInTheTournament) {
  Ok("single_start");
  Ok("single_click 5 3");
  const std::string played = Position(session);
  EXPECT_EQ(Run("undo"), "? not in this game\n\n");
  EXPECT_EQ(Position(session), played);
}

// The file name contains a space, so everything after the command word has to be taken as the
// name.
TEST_F(HistoryCommands, ASavedGameLoadsAndGoesOnAsItWouldHave) {
  PlayGameSix();
  Ok("save_game saved game.txt");
  std::vector<std::string> goesOn;
  // Played after the save, so the file cannot contain these answers; the other session has to
  // arrive at them itself.
  for (const char* line : {"computer_turn", "genmove 1", "computer_turn"}) goesOn.push_back(Ok(line));

  Session other;
  // Gives the second session a different seed, so its choices can match only if loading also
  // restores the state of the random draws.
  Ok(other, "seed 1");
  Ok(other, "load_game saved game.txt");
  EXPECT_EQ(Position(other), positions.back());
  for (std::size_t i = 0; i < goesOn.size(); ++i) {
    EXPECT_EQ(Ok(other, i % 2 == 0 ? "computer_turn" : "genmove 1"), goesOn[i]) << "the computer's choice " << i;
  }
  EXPECT_EQ(Position(other), Position(session));
  Ok(other, "undo");
  EXPECT_NE(Position(other), Position(session)) << "the loaded game's turns can be taken back";
}

// Turns a computer level chose are played again by that level, whatever
// level is set when they are redone or opened.
TEST_F(HistoryCommands, ALevelsTurnsAreRedoneAndOpenedByThatLevel) {
  // Two moves are chosen at level 2 and the computer turn at level 1. Level 0 is set last, so a
  // redo that used the current level would not be replaying under the recorded one.
  for (const char* line : {"variant 1", "startpos", "seed 4", "level 2", "genmove 1", "genmove 2", "level 1",
                           "computer_turn", "level 0"}) {
    Ok(line);
  }
  const std::string played = Position(session);
  Ok("save_game levels.txt");
  Ok("undo");
  Ok("undo");
  Ok("redo");
  Ok("redo");
  EXPECT_EQ(Position(session), played) << "redone as the levels chose them";

  Session other;
  Ok(other, "load_game levels.txt");
  EXPECT_EQ(Position(other), played) << "opened with every choice checked at its level";
  std::ifstream file(dir.path() / "levels.txt");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(" computer level 2 draws "), std::string::npos) << text;
  EXPECT_NE(text.find(" computer level 1 tournament_seats draws "), std::string::npos) << text;
}

// genmove 1 runs once before and once after level 2 is set, with a click between them, so the
// record mixes chosen and clicked moves. Undo is refused in this kind of game, but saving and
// loading must work.
TEST_F(HistoryCommands, ATournamentMoveTheComputerChoseForPlayerOneOpensAgain) {
  for (const char* line : {"single_start", "genmove 1", "single_click 5 3", "level 2", "genmove 1"}) Ok(line);
  const std::string played = Position(session);
  Ok("save_game chosen.txt");
  Session other;
  Ok(other, "load_game chosen.txt");
  EXPECT_EQ(Position(other), played);
}

TEST_F(HistoryCommands, DamagedOrMissingFilesChangeNothing) {
  PlayGameSix();
  Ok("save_game game.txt");
  std::string text;
  {
    std::ifstream in("game.txt");
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before it is loaded.
  std::ofstream("cut.txt") << text.substr(0, text.size() - 12);
  std::ofstream("other.txt") << "= 5 3\n\n";
  // Moves the running game one turn past the saved one, so even a partly applied load would show
  // in the position.
  Ok("play 1 1 1");
  const std::string now = Position(session);
  EXPECT_EQ(Run("load_game cut.txt"), "? not opened: cut short\n\n");
  EXPECT_EQ(Run("load_game other.txt"), "? not opened: not a game record\n\n");
  EXPECT_EQ(Run("load_game missing.txt"), "? not opened: cannot be read\n\n");
  EXPECT_EQ(Position(session), now);
  Ok("undo");
  EXPECT_EQ(Position(session), positions.back()) << "the history stays too";

  EXPECT_EQ(Run("save_game no/such/dir/game.txt"), "? not saved: no such folder\n\n");
  // A position set by hand cannot be reached by replaying turns from a start, so it is refused
  // even though game.txt was written before.
  Ok("setup 4 4 2 1");
  EXPECT_EQ(Run("save_game game.txt"), "? not saved: position set up by hand\n\n");
  EXPECT_EQ(Run("save_game"), "? syntax error\n\n");
}

}  // namespace
}  // namespace bramblox::engine
