/*
 * Checks how raw input becomes command lines: LineReader cuts a stream of bytes into lines, and
 * PreprocessLine then cleans one line. Bytes go in through Feed in pieces of any size, Next hands
 * out finished lines until it has none, and Finish gives up what remains at the end of input. A
 * line over the limit is still reported in its place, but without its text.
 */
#include "engine/line_reader.h"

#include <gtest/gtest.h>

namespace bramblox::engine {
namespace {

// Neither end of a piece ends a line: "sta" waits until "te" and its line feed arrive. Finish has
// nothing to give after input that ended with a line feed.
TEST(LineReader, SplitsAtLineFeedsAcrossPieces) {
  LineReader reader;
  reader.Feed("na");
  EXPECT_FALSE(reader.Next());
  reader.Feed("me\r\nsta");
  auto line = reader.Next();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, "name");
  EXPECT_FALSE(reader.Next());
  reader.Feed("te\n\n");
  EXPECT_EQ(reader.Next()->text, "state");
  EXPECT_EQ(reader.Next()->text, "");
  EXPECT_FALSE(reader.Finish());
}

TEST(LineReader, OnlyTheCarriageReturnBeforeTheLineFeedIsDropped) {
  LineReader reader;
  reader.Feed("a\rb\r\r\n");
  EXPECT_EQ(reader.Next()->text, "a\rb\r");
}

TEST(LineReader, MarksLinesOverTheLimitAndKeepsNoneOfThem) {
  LineReader reader;
  // The limit counts the text without its line feed, so exactly kMaxLineBytes still passes.
  reader.Feed(std::string(kMaxLineBytes, 'x') + "\n");
  auto atLimit = reader.Next();
  EXPECT_FALSE(atLimit->tooLong);
  EXPECT_EQ(atLimit->text.size(), kMaxLineBytes);

  for (int i = 0; i < 100; ++i) reader.Feed(std::string(1000, 'y'));  // an endless line
  EXPECT_FALSE(reader.Next());
  // "tail" still belongs to the endless line, so the whole run yields one marked line and "next"
  // arrives intact.
  reader.Feed("tail\nnext\n");
  auto tooLong = reader.Next();
  EXPECT_TRUE(tooLong->tooLong);
  EXPECT_TRUE(tooLong->text.empty());
  EXPECT_EQ(reader.Next()->text, "next");
}

TEST(LineReader, FinishHandsOverTheUnterminatedLastLine) {
  LineReader reader;
  // A carriage return at the very end of input is dropped as if a line feed had followed.
  reader.Feed("quit\r");
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.Finish()->text, "quit");
  EXPECT_FALSE(reader.Finish());
  reader.Feed(std::string(kMaxLineBytes + 1, 'z'));
  EXPECT_TRUE(reader.Finish()->tooLong);
}

}  // namespace
}  // namespace bramblox::engine

namespace bramblox::engine {
namespace {

struct PreprocessCase {
  std::string_view line;
  std::string_view clean;
};

// A tab becomes a space, other control characters vanish, and # cuts the rest even in the middle
// of a word. Bytes from 0x80 up pass unchanged, valid UTF-8 or not. The line holding a zero byte
// needs its explicit length, or the literal would end there.
TEST(PreprocessLine, FollowsGtpVersion2) {
  const PreprocessCase cases[] = {
      {"name", "name"},
      {"name # note", "name "},
      {"7 name\t# note", "7 name "},
      {"name#note", "name"},
      {"# a whole line", ""},
      {"   # indented", "   "},
      {"#", ""},
      {"a # b # c", "a "},
      {"\tknown_command\tplay\t", " known_command play "},
      {"na\x01me\x7f\r", "name"},
      {std::string_view("na\0me", 5), "name"},
      {"a\rb\x1b[0m", "ab[0m"},
      {"\r\x02\x03", ""},
      {"setup 1\x0b 1\x0c 1 2", "setup 1 1 1 2"},
      {"\xd0\x92\xd0\xb0\xd1\x81\xd1\x8f", "\xd0\x92\xd0\xb0\xd1\x81\xd1\x8f"},  // UTF-8 stays
      {"\x80\xff", "\x80\xff"},
  };
  for (const PreprocessCase& c : cases) EXPECT_EQ(PreprocessLine(c.line), c.clean) << c.line;
}

}  // namespace
}  // namespace bramblox::engine
