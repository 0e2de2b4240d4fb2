/*
 * Exercises the engine's text protocol, first by handing lines straight to a Session and then by
 * running the real program on whole inputs. The first tests cover the form of answers: the mark,
 * the optional id, the result and the closing empty line. The next ones check refusals and the
 * game commands, mostly by reading back state and field after a few edits. A run of random lines
 * and the program tests close the set, with LineReader in front of the session as the source of
 * lines.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "engine/engine.h"
#include "engine/line_reader.h"
#include "support/temp_dir.h"

namespace bramblox::engine {
namespace {

// Gives each test a fresh session, so state carries over between the commands of one test but not
// between tests.
class Protocol : public ::testing::Test {
 protected:
  std::string Ask(std::string_view line) { return session.HandleLine(line); }
  // Runs a script of commands; fails the test at the first error answer.
  void Run(std::initializer_list<std::string_view> lines) {
    // The assertion leaves only this helper, so the test itself goes on after a failure. A blank
    // or comment line would fail too, since its answer is empty.
    for (const auto line : lines) ASSERT_EQ(Ask(line).rfind("= ", 0), 0u) << line;
  }
  // Takes off the mark and the empty line, so expectations hold only the result.
  std::string Result(std::string_view line) {
    const std::string out = Ask(line);
    EXPECT_EQ(out.substr(0, 2), "= ") << line;
    EXPECT_EQ(out.substr(out.size() - 2), "\n\n");
    // A one-line result without its line end; a longer one keeps its last.
    std::string body = out.substr(2, out.size() - 3);
    // "= 2\n\n" is first cut to "2\n"; its only line feed is the last character, so "2" remains.
    // "a\nb\n" has an earlier one and keeps both, which is why expected boards end in a line feed.
    if (body.find('\n') == body.size() - 1) body.pop_back();
    return body;
  }

  Session session;
};

// An id follows the mark directly, as in "=17 Bramblox", while without one a space does. Errors
// repeat the id in the same way.
TEST_F(Protocol, FramesAnswersWithAndWithoutId) {
  EXPECT_EQ(Ask("protocol_version"), "= 2\n\n");
  EXPECT_EQ(Ask("17 name"), "=17 Bramblox\n\n");
  EXPECT_EQ(Ask("\t3   known_command \t play \r"), "=3 true\n\n");
  EXPECT_EQ(Ask("known_command genmove_black"), "= false\n\n");
  EXPECT_EQ(Ask("4 clear_board"), "=4 \n\n");
  EXPECT_EQ(Ask("5 frobnicate"), "?5 unknown command\n\n");
  EXPECT_EQ(Ask("Name"), "? unknown command\n\n") << "names are case-sensitive";
  EXPECT_EQ(Ask("version"), "= " BRAMBLOX_VERSION "\n\n");
}

// These lines get no answer at all, not even an empty one, so a controller must not wait for one.
TEST_F(Protocol, IgnoresEmptyAndCommentLines) {
  EXPECT_EQ(Ask(""), "");
  EXPECT_EQ(Ask("   \t "), "");
  EXPECT_EQ(Ask("# a comment"), "");
  EXPECT_EQ(Ask("\r"), "");
  EXPECT_EQ(Ask("12"), "?12 syntax error\n\n") << "an id alone is no command";
}

TEST_F(Protocol, MultiLineResultStartsAfterTheMark) {
  const std::string list = Ask("list_commands");
  EXPECT_EQ(list.rfind("= protocol_version\nname\n", 0), 0u);
  EXPECT_NE(list.find("\nshowboard\n"), std::string::npos);
  EXPECT_EQ(list.substr(list.size() - 2), "\n\n");
  // A reader finds the end of an answer by its empty line, so an empty line inside the list would
  // cut it short.
  EXPECT_EQ(list.find("\n\n"), list.size() - 2) << "no empty line inside a result";
}

struct ErrorCase {
  std::string_view line;
  std::string_view answer;
};

// Runs the same test once for each case, on a new session each time.
class ProtocolErrors : public Protocol, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ProtocolErrors, RefusesWithoutChangingAnything) {
  // Moves the game away from its initial values, so a refused command that reset or partly changed
  // something would show in the comparison.
  Run({"variant 3", "startpos", "place 2 2 1", "set score2 -7"});
  const std::string field = Ask("field");
  const std::string state = Ask("state");
  EXPECT_EQ(Ask(GetParam().line), std::string(GetParam().answer) + "\n\n");
  EXPECT_EQ(Ask("field"), field);
  EXPECT_EQ(Ask("state"), state);
}

// A missing, extra or malformed word is a syntax error, and "+3" and "3.0" count as malformed. A
// well-formed number out of range is an invalid argument, even one with twenty digits, and so is
// an unknown counter name. Setup also refuses an owner without chips and chips without an owner.
// The move 2 2 2 is illegal because the place command gave that square to player one.
INSTANTIATE_TEST_SUITE_P(
    EveryError, ProtocolErrors,
    ::testing::Values(
        ErrorCase{"variant", "? syntax error"}, ErrorCase{"variant 1 2", "? syntax error"},
        ErrorCase{"variant x", "? syntax error"}, ErrorCase{"variant 0", "? invalid argument"},
        ErrorCase{"variant 8", "? invalid argument"}, ErrorCase{"variant -1", "? invalid argument"},
        ErrorCase{"variant 99999999999999999999", "? invalid argument"}, ErrorCase{"variant +3", "? syntax error"},
        ErrorCase{"variant 3.0", "? syntax error"}, ErrorCase{"protocol_version now", "? syntax error"},
        ErrorCase{"known_command", "? syntax error"}, ErrorCase{"setup 0 1 1 1", "? invalid argument"},
        ErrorCase{"setup 1 7 1 1", "? invalid argument"}, ErrorCase{"setup 1 1 3 1", "? invalid argument"},
        ErrorCase{"setup 1 1 1 256", "? invalid argument"}, ErrorCase{"setup 1 1 0 2", "? invalid argument"},
        ErrorCase{"setup 1 1 2 0", "? invalid argument"}, ErrorCase{"setup 1 1 1", "? syntax error"},
        ErrorCase{"place 1 1 3", "? invalid argument"}, ErrorCase{"place 1 1 1 show", "? syntax error"},
        ErrorCase{"place 1 1", "? syntax error"}, ErrorCase{"play 8 5 1", "? illegal move"},
        ErrorCase{"play 2 2 2", "? illegal move"}, ErrorCase{"play 10 5 1", "? invalid argument"},
        ErrorCase{"play a 5 1", "? syntax error"}, ErrorCase{"set score1", "? syntax error"},
        ErrorCase{"set moves 3", "? invalid argument"}, ErrorCase{"set move_number 65536", "? invalid argument"},
        ErrorCase{"set captured -1", "? invalid argument"}, ErrorCase{"set score1 2147483648", "? invalid argument"},
        ErrorCase{"state now", "? syntax error"}, ErrorCase{"field 1", "? syntax error"},
        ErrorCase{"startpos 1", "? syntax error"}, ErrorCase{"clear_board x", "? syntax error"},
        ErrorCase{"showboard x", "? syntax error"}, ErrorCase{"genmove_red 1", "? unknown command"}));

// Without startpos the board is empty, so the chip and cell counts are zero as well.
TEST_F(Protocol, StartsAtGameOneWithEverythingZero) {
  EXPECT_EQ(Result("state"),
            "game=1 move_number=0 total_moves=0 captured=0 score1=0 score2=0 chips1=0 cells1=0 chips2=0 cells2=0");
}

TEST_F(Protocol, StartPositionAndFieldRows) {
  // Choosing the variant comes first, because startpos lays out the chips of the game selected at
  // that time.
  Run({"variant 4", "startpos"});
  EXPECT_EQ(Result("field"),
            "0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0\n"
            "0:0 1:1 0:0 0:0 0:0 0:0 0:0 0:0 0:0\n"
            "0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0\n"
            "0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0\n"
            "0:0 0:0 0:0 0:0 0:0 0:0 0:0 2:1 0:0\n"
            "0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0\n");
  EXPECT_EQ(Result("state"),
            "game=4 move_number=0 total_moves=0 captured=0 score1=0 score2=0 chips1=1 cells1=1 chips2=1 cells2=1");
}

// Player one's fourth chip makes (1,1) explode: two chips leave the board, one goes to (1,2) and
// one to (2,1), which now holds 4 and explodes too. That sends one chip off the board and one each
// to (1,1), (3,1) and (2,2), leaving 4 chips on 4 squares. The count of captured chips starts
// afresh with each move, so the 40 set before is gone.
TEST_F(Protocol, PlayCountsPlayerOnesMovesAndScores) {
  Run({"startpos", "setup 2 1 2 3", "setup 1 1 1 3", "set captured 40", "play 1 1 1"});
  // (1,1) explodes onto (2,1), taking blue's 3 chips, which explode in turn.
  EXPECT_EQ(Result("state"),
            "game=1 move_number=1 total_moves=1 captured=3 score1=11 score2=0 chips1=4 cells1=4 chips2=1 cells2=1");
  // Player two's move leaves move_number and total_moves at 1, and sets captured back to 0.
  Run({"play 9 6 2"});
  EXPECT_EQ(Result("state"),
            "game=1 move_number=1 total_moves=1 captured=0 score1=11 score2=3 chips1=4 cells1=4 chips2=2 cells2=1");
}

// The square belongs to player two, yet placing there is accepted. The first chip takes over the
// one present, so captured goes from 5 to 6, and the second only adds to the pile.
TEST_F(Protocol, PlaceChecksNothingAndScoresNothing) {
  Run({"startpos", "set captured 5", "place 9 6 1", "place 9 6 1 display"});
  EXPECT_EQ(Result("state"),
            "game=1 move_number=0 total_moves=0 captured=6 score1=0 score2=0 chips1=1 cells1=1 chips2=1 cells2=1");
  // Nine squares of three characters, with their separators and the line feed, make 36 characters
  // a row. Five rows and 32 characters further on stands the ninth square of the sixth row.
  EXPECT_EQ(Result("field").substr(5 * 36 + 32, 3), "1:3");
}

// Scores use the full signed 32-bit range and the other counters go up to 65535. Both ends must
// come back unchanged, without wrapping or clamping.
TEST_F(Protocol, SetAcceptsTheFullRangeOfEachCounter) {
  Run({"set score1 -2147483648", "set score2 2147483647", "set move_number 65535", "set total_moves 0",
       "set captured 65535"});
  EXPECT_EQ(Result("state"),
            "game=1 move_number=65535 total_moves=0 captured=65535 score1=-2147483648 score2=2147483647 "
            "chips1=0 cells1=0 chips2=0 cells2=0");
}

// Four chips on each of the 54 squares make 216. A fifth chip on one square would make 217 and is
// refused. Lowering (5,5) to one chip frees three, which lets (5,6) hold seven and brings the
// total back to exactly 216.
TEST_F(Protocol, SetupRefusesBoardsNoGameCanHold) {
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 6; ++r) Run({"setup " + std::to_string(c) + " " + std::to_string(r) + " 1 4"});
  }
  EXPECT_EQ(Ask("setup 5 5 1 5"), "? invalid argument\n\n");
  Run({"setup 5 5 1 4", "setup 5 5 2 1", "setup 5 6 1 7"});
}

// Quit still gets its normal answer; whoever runs the session has to look at quitting() to stop.
TEST_F(Protocol, QuitAnswersAndEndsTheSession) {
  EXPECT_FALSE(session.quitting());
  EXPECT_EQ(Ask("8 quit"), "=8 \n\n");
  EXPECT_TRUE(session.quitting());
}

// Player one is drawn as r and player two as b, followed by the number of chips. Each square takes
// three characters, so the columns stay in line under the header.
TEST_F(Protocol, ShowBoardDrawsEverySquare) {
  Run({"startpos", "setup 5 3 2 3", "setup 4 4 1 5"});
  const std::string board = Result("showboard");
  EXPECT_EQ(board,
            "   1  2  3  4  5  6  7  8  9\n"
            "1  r1  .  .  .  .  .  .  .  .\n"
            "2   .  .  .  .  .  .  .  .  .\n"
            "3   .  .  .  . b3  .  .  .  .\n"
            "4   .  .  . r5  .  .  .  .  .\n"
            "5   .  .  .  .  .  .  .  .  .\n"
            "6   .  .  .  .  .  .  .  . b1\n");
}

// Random bytes, and random mixes of real commands with garbage arguments:
// every line gets one well-formed answer and nothing crashes.
TEST_F(Protocol, SurvivesGarbage) {
  // A fixed seed gives the same lines in each run, so a failure can be repeated.
  std::mt19937 random(7);
  const std::string_view words[] = {"play",  "place",    "setup",       "set",     "variant",   "state",
                                    "field", "startpos", "clear_board", "display", "score1",    "1",
                                    "9",     "0",        "-1",          "255",     "6",         "2",
                                    "3",     "\x01",     "\xff",        "4096",    "showboard", "known_command",
                                    "#"};
  LineReader reader;
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    // Odd passes send up to 63 random bytes, and even passes up to five words from the list, which
    // get further into the commands than pure noise does.
    if (i % 2) {
      const int n = static_cast<int>(random() % 64);
      for (int k = 0; k < n; ++k) line.push_back(static_cast<char>(random()));
    } else {
      const int n = static_cast<int>(random() % 6);
      for (int k = 0; k < n; ++k) line.append(words[random() % std::size(words)]).push_back(' ');
    }
    // Random bytes may contain line feeds, so one piece can turn into several lines; the inner
    // loop drains them all before the next piece.
    reader.Feed(line + "\n");
    while (auto next = reader.Next()) {
      if (next->tooLong) continue;
      const std::string out = session.HandleLine(next->text);
      if (session.quitting()) return;
      // Blank and comment lines rightly have no answer, so there is no form to check.
      if (out.empty()) continue;
      ASSERT_TRUE(out[0] == '=' || out[0] == '?') << out;
      ASSERT_EQ(out.substr(out.size() - 2), "\n\n");
    }
  }
}

// The real program: commands from a file, answers on standard output. Each
// run has a directory of its own: ctest runs cases side by side, and other
// users' runs leave their files in the shared temporary folder.
std::string RunEngine(const std::string& input) {
  const testing::TempDir dir;
  const std::string in = (dir.path() / "in").string();
  const std::string out = (dir.path() / "out").string();
  // Binary mode keeps carriage returns exactly as given. The temporary stream closes with the
  // statement, so the input is complete before the program starts.
  std::ofstream(in, std::ios::binary) << input;
  // The quotes keep the shell from splitting paths that contain spaces.
  const std::string command = std::string("\"") + BRAMBLOX_ENGINE_PATH + "\" < \"" + in + "\" > \"" + out + "\"";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream file(out, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The third command stands after quit and must stay unanswered. The end of input also ends the
// program normally, since RunEngine expects exit status 0 from it.
TEST(EngineProgram, AnswersUntilQuitAndEndsAtEndOfInput) {
  EXPECT_EQ(RunEngine("1 name\r\n2 quit\n3 name\n"), "=1 Bramblox\n\n=2 \n\n");
  EXPECT_EQ(RunEngine("name\nprotocol_version"), "= Bramblox\n\n= 2\n\n") << "last line without LF";
  EXPECT_EQ(RunEngine(""), "");
}

TEST(EngineProgram, RefusesOverlongLinesAndGoesOn) {
  const std::string longLine = "name " + std::string(5000, 'x');
  // The error carries no id although the line began with 7, because the text of an overlong line
  // is not kept. The next line is answered as usual.
  EXPECT_EQ(RunEngine("7 " + longLine + "\nname\n"), "? syntax error\n\n= Bramblox\n\n");
  EXPECT_EQ(RunEngine(std::string(4090, ' ') + "name\n"), "= Bramblox\n\n") << "4094 bytes is within the limit";
}

}  // namespace
}  // namespace bramblox::engine
