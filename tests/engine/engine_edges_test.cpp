// The engine's edges: GTP preprocessing, the board's chip limit for every
// command that adds chips, and answers that cannot be written.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "support/temp_dir.h"
#include "support/test_names.h"

namespace bramblox::engine {
namespace {

// One input line, given without its line end, and the complete reply to it. An empty answer means
// that the engine writes nothing at all, not even an empty success.
struct CommentCase {
  std::string_view line;
  std::string_view answer;
};

TEST(GtpPreprocessing, CommentsControlCharactersAndTabs) {
  // A tab separates words like a space, while other control characters vanish and join what stood
  // around them: "1\r2 name" carries the id 12. A comment is cut off before the line is judged, so
  // "12 # only an id" is an id without a command and gets an error, but a line with nothing left
  // gets no reply.
  const CommentCase cases[] = {
      {"name # note", "= Bramblox\n\n"},
      {"7 name\t# note", "=7 Bramblox\n\n"},
      {"name#note", "= Bramblox\n\n"},
      {"# note", ""},
      {"   # note", ""},
      {"\t#", ""},
      {"12 # only an id", "?12 syntax error\n\n"},
      {"# name", ""},
      {"known_command\tplay # of course", "= true\n\n"},
      {"7\tname", "=7 Bramblox\n\n"},
      {"na\x01me", "= Bramblox\n\n"},
      {"\x7fname\r", "= Bramblox\n\n"},
      {"1\r2 name", "=12 Bramblox\n\n"},
      {"\x1b\x1b", ""},
      {"frob # name", "? unknown command\n\n"},
  };
  for (const CommentCase& c : cases) {
    Session session;
    EXPECT_EQ(session.HandleLine(c.line), c.answer) << c.line;
  }
}

// Commands that add chips to a board at the 216-chip limit.
struct ChipLimitCase {
  const char* what;
  std::vector<std::string> before;  // brings the board to the limit
  std::string line;
};

// GoogleTest finds this by its name and argument type, and prints the case's description instead
// of the bytes of the struct.
void PrintTo(const ChipLimitCase& c, std::ostream* os) { *os << c.what; }

class ChipLimit : public ::testing::TestWithParam<ChipLimitCase> {
 protected:
  std::string Ask(std::string_view line) { return session.HandleLine(line); }
  Session session;
};

// Field and state are read before and after the refused line. Dice do not show in either, so a
// twin session that never saw the line must draw the same number next. No case sets a seed, so
// this relies on fresh sessions starting with equal generators.
TEST_P(ChipLimit, RefusesAndChangesNothing) {
  const ChipLimitCase& c = GetParam();
  // Stops at a setup line that fails, since a refusal on some other board would prove nothing
  // about the limit.
  for (const std::string& line : c.before) ASSERT_EQ(Ask(line).substr(0, 2), "= ") << line;
  const std::string field = Ask("field");
  const std::string state = Ask("state");
  EXPECT_EQ(Ask(c.line), "? invalid argument\n\n") << c.line;
  EXPECT_EQ(Ask("field"), field);
  EXPECT_EQ(Ask("state"), state);
  Session twin;  // the same session without the refused command
  for (const std::string& line : c.before) twin.HandleLine(line);
  EXPECT_EQ(Ask("randombelow 1000000000"), twin.HandleLine("randombelow 1000000000")) << "no dice were thrown";
}

// Fills all 54 squares with 4 chips each, exactly 216. Columns 1 to 4 give player 1 96 chips,
// columns 5 to 9 give player 2 120.
std::vector<std::string> FullBoard(int game) {
  std::vector<std::string> lines = {"variant " + std::to_string(game)};
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 6; ++r) {
      lines.push_back("setup " + std::to_string(c) + " " + std::to_string(r) + (c < 5 ? " 1 4" : " 2 4"));
    }
  }
  return lines;
}

// The limit counts both players' chips together, as in 200 + 16. With 215 chips in game 6 the
// first of the two moves would still fit, yet the whole turn must be refused with nothing played.
// Each description must give a different test name, because GoogleTest does not accept duplicates
// in a suite.
INSTANTIATE_TEST_SUITE_P(
    EveryCommandThatAddsChips, ChipLimit,
    ::testing::Values(
        ChipLimitCase{"play on a square holding 216", {"setup 1 1 1 216"}, "play 1 1 1"},
        ChipLimitCase{"play on an empty square", {"setup 1 1 1 216"}, "play 5 5 1"},
        ChipLimitCase{"play of blue", {"setup 1 1 2 200", "setup 2 2 1 16"}, "play 1 1 2"},
        ChipLimitCase{"place", {"setup 1 1 1 216"}, "place 1 1 1"},
        ChipLimitCase{"place on display", {"setup 1 1 1 216"}, "place 3 3 2 display"},
        ChipLimitCase{"genmove of red", {"setup 1 1 1 216"}, "genmove 1"},
        ChipLimitCase{"genmove of blue", {"setup 1 1 1 216"}, "genmove 2"},
        ChipLimitCase{"the computer's turn", {"setup 1 1 2 216"}, "computer_turn"},
        ChipLimitCase{"the computer's two moves with room for one", {"variant 6", "setup 1 1 2 215"}, "computer_turn"},
        ChipLimitCase{"play on a full board of fours", FullBoard(1), "play 1 1 1"},
        ChipLimitCase{"genmove on a full board of fours", FullBoard(4), "genmove 2"}),
    [](const auto& test) { return testing::TestName(test.param.what); });

TEST(ChipLimitKeeps, ASquareFromWrappingToNoChips) {
  // The issue's case: forty plays on a square of 216 used to wrap its count to 0.
  Session session;
  ASSERT_EQ(session.HandleLine("setup 1 1 1 216"), "= \n\n");
  // Forty matters: 216 + 40 is 256, which an eight-bit count shows as 0.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(session.HandleLine("play 1 1 1"), "? invalid argument\n\n");
  EXPECT_EQ(session.HandleLine("field").substr(0, 8), "= 1:216 ");
}

TEST(ChipLimitKeeps, TheLastChipWithinTheLimit) {
  Session session;
  // From 214 chips, place makes 215 and play makes 216, so the next play is refused. Emptying
  // square 3 3 then brings the total below the limit again.
  ASSERT_EQ(session.HandleLine("setup 1 1 1 214"), "= \n\n");
  EXPECT_EQ(session.HandleLine("place 2 2 1"), "= \n\n");
  EXPECT_EQ(session.HandleLine("play 3 3 1"), "= \n\n") << "216 chips";
  EXPECT_EQ(session.HandleLine("play 3 3 1"), "? invalid argument\n\n");
  EXPECT_EQ(session.HandleLine("setup 3 3 1 0"), "? invalid argument\n\n") << "an owner needs chips";
  EXPECT_EQ(session.HandleLine("setup 3 3 0 0"), "= \n\n");
  EXPECT_EQ(session.HandleLine("genmove 2").substr(0, 2), "= ") << "room again";
  Session twice;
  ASSERT_EQ(twice.HandleLine("variant 7"), "= \n\n");
  // 214 and two moves make exactly 216, the accepted neighbour of the refused turn that starts at
  // 215.
  ASSERT_EQ(twice.HandleLine("setup 1 1 2 214"), "= \n\n");
  EXPECT_EQ(twice.HandleLine("computer_turn").substr(0, 2), "= ") << "two moves, 216 chips";
}

// The real program under a shell: its exit status, standard error and what
// it wrote. Each run has a directory of its own: ctest runs cases side by
// side, and other users' runs leave their files in the shared temporary
// folder.
struct ShellRun {
  // Stays -1 when the script wrote no status, so that such a run cannot pass for a success.
  int status = -1;
  std::string out, err;
};

// A file that does not exist reads as an empty string, which is what a script that never writes to
// OUT leaves.
std::string Slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Passes the paths as environment variables and hands the script to sh inside single quotes. A
// script may therefore contain no single quote itself, and its "$ENGINE" is expanded by the inner
// shell.
ShellRun RunShell(const std::string& script) {
  const testing::TempDir dir;
  const std::string out = (dir.path() / "out").string(), err = (dir.path() / "err").string(),
                    st = (dir.path() / "status").string();
  // ENGINE, OUT, ERR and STATUS for the script; the engine's status goes to STATUS.
  const std::string command = "ENGINE='" BRAMBLOX_ENGINE_PATH "' OUT='" + out + "' ERR='" + err + "' STATUS='" + st +
                              "' /bin/sh -c '" + script + "'";
  // The result is that of the script's last command, often an echo or rm, so the engine's own
  // status comes from the STATUS file instead.
  std::system(command.c_str());
  ShellRun run;
  const std::string status = Slurp(st);
  if (!status.empty()) run.status = std::atoi(status.c_str());
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

struct OutputCase {
  const char* what;
  const char* script;
  const char* message;  // on standard error
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.what; }

// Holds nothing; it only ties the suite to its parameter type.
class UnwritableAnswer : public ::testing::TestWithParam<OutputCase> {};

// The engine runs under `timeout 20`: one that never ends exits 124.
TEST_P(UnwritableAnswer, EndsTheEngineWithAMessage) {
  const ShellRun run = RunShell(GetParam().script);
  EXPECT_EQ(run.status, 1) << GetParam().what << "\n" << run.err;
  EXPECT_NE(run.err.find("bramblox-engine: cannot write the answer: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// In a pipeline $? is the status of the last command, here timeout, which passes on the engine's
// own. Endless input from yes means that only the failed write can end the engine. With >&-
// descriptor 1 is free, and the next file opened may receive it, hence the case that saves a table
// before the first answer. The size limit is set in a subshell, so the cat outside it can still
// write ERR.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableAnswer,
    ::testing::Values(
        OutputCase{"one answer to a full device",
                   "printf \"name\\n\" | timeout 20 \"$ENGINE\" >/dev/full 2>\"$ERR\"; echo $? >\"$STATUS\"",
                   "No space left on device"},
        OutputCase{"endless input to a full device",
                   "yes name | timeout 20 \"$ENGINE\" >/dev/full 2>\"$ERR\"; echo $? >\"$STATUS\"",
                   "No space left on device"},
        OutputCase{"endless input with standard output closed",
                   "yes name | timeout 20 \"$ENGINE\" >&- 2>\"$ERR\"; echo $? >\"$STATUS\"", "Bad file descriptor"},
        OutputCase{
            "standard output closed, the table saved before the first answer",
            "D=$(mktemp -d) && cd \"$D\" && printf \"hiscore_add 1 1 1 ok A\\nname\\n\" | timeout 20 \"$ENGINE\" >&- "
            "2>\"$ERR\"; echo $? >\"$STATUS\"; test \"$(wc -c <Hiscores.dat)\" -eq 588 || echo bad table >>\"$ERR\"; "
            "rm -rf \"$D\"",
            "Bad file descriptor"},
        OutputCase{"endless input into a closed pipe",
                   "{ yes name | timeout 20 \"$ENGINE\" 2>\"$ERR\"; echo $? >\"$STATUS\"; } | true", "Broken pipe"},
        OutputCase{"the file size limit on the output file",
                   "{ (ulimit -f 0; yes name | timeout 20 \"$ENGINE\" >\"$OUT\") 2>&1; echo $? >\"$STATUS\"; } "
                   "| cat >\"$ERR\"",
                   "File too large"}),
    [](const auto& test) { return testing::TestName(test.param.what); });

TEST(EngineProgramOutput, WrittenAnswersEndWithStatusZero) {
  // The counterpart of the failing cases: with a writable output, the end of input ends the engine
  // with status 0.
  const ShellRun run =
      RunShell("printf \"name # note\\n7 name\\t# note\\n\" | \"$ENGINE\" >\"$OUT\" 2>\"$ERR\"; echo $? >\"$STATUS\"");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "= Bramblox\n\n=7 Bramblox\n\n");
  EXPECT_EQ(run.err, "");
}

// `ulimit -f 0` used to end the engine with SIGXFSZ in the middle of a save,
// leaving its temporary file; now the save fails and is reported.
TEST(EngineProgramOutput, FileSizeLimitFailsTheSaveAndTheEngineGoesOn) {
  // The limit applies to files and not to pipes, so the answers still reach the cat outside the
  // subshell. The final ls adds the name of any file left in the directory to ERR, which must be
  // empty.
  const ShellRun run = RunShell(
      "D=$(mktemp -d) && cd \"$D\" && { printf \"hiscore_add 5 5 5 ok A\\nhiscores\\n\" | (ulimit -f 0; exec "
      "\"$ENGINE\") "
      "2>\"$ERR\"; echo $? >\"$STATUS\"; } | cat >\"$OUT\"; ls >>\"$ERR\"; rm -rf \"$D\"");
  EXPECT_EQ(run.status, 0);
  // These 55 characters are the whole refusal of the save, 47 with its line ends, and the first 8
  // of the next answer, which shows that the engine went on.
  EXPECT_EQ(run.out.substr(0, 55), "? records not saved: file size limit exceeded\n\n= 1 2 5 ");
  EXPECT_EQ(run.err, "") << "no file is left in the directory";
}

}  // namespace
}  // namespace bramblox::engine
