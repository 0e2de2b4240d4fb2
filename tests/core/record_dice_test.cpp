// The computer's dice as a record writes and reads them: one form from
// every C++ library, the forms written before still read, a state stuck at
// zero refused, and no draw that waits for ever.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "core/computer/random_below.h"
#include "core/game/record_dice.h"
#include "support/same_state.h"

namespace bramblox {
namespace {

using testing::SameDice;

using Words = std::array<std::uint32_t, 624>;

// The generator's words after seeding, by its published definition: what
// the 624-number form holds of a fresh generator, and the first block of
// the 625-number form, before it is used.
Words SeededWords(std::uint32_t seed) {
  Words x;
  x[0] = seed;
  for (std::uint32_t i = 1; i < 624; ++i) x[i] = 1812433253u * (x[i - 1] ^ (x[i - 1] >> 30)) + i;
  return x;
}

// The next block, as the generator makes it.
Words Twisted(Words x) {
  for (std::size_t i = 0; i < 624; ++i) {
    const std::uint32_t y = (x[i] & 0x80000000u) | (x[(i + 1) % 624] & 0x7FFFFFFFu);
    x[i] = x[(i + 397) % 624] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
  }
  return x;
}

std::string Text(const Words& words, std::size_t from, std::size_t count) {
  std::string text;
  for (std::size_t i = from; i < from + count; ++i) text += std::to_string(words[i % 624]) + ' ';
  return text;
}

std::mt19937 Drawn(std::uint32_t seed, int draws) {
  std::mt19937 dice(seed);
  dice.discard(static_cast<unsigned long long>(draws));
  return dice;
}

TEST(RecordDice, WrittenInOneFormAndReadBackExactly) {
  for (const int draws : {0, 1, 400, 623, 624, 625, 5000}) {
    const std::mt19937 dice = Drawn(2026, draws);
    const std::string text = DiceText(dice);
    EXPECT_EQ(text.substr(text.size() - 2), " 0") << "the position: the words ahead start it";
    const std::optional<std::mt19937> read = ReadDiceText(text);
    ASSERT_TRUE(read) << draws;
    EXPECT_TRUE(SameDice(*read, dice)) << draws;
    EXPECT_EQ(DiceText(*read), text) << "the same text again";
  }
}

// The forms the records were written in: libstdc++'s block and position,
// libc++'s 624 last words, each made here from the seeding words.
TEST(RecordDice, TheFormsWrittenBeforeAreRead) {
  const Words seeded = SeededWords(5489);
  const Words next = Twisted(seeded);
  struct Form {
    std::string text;
    int draws;
  };
  const Form forms[] = {
      {Text(seeded, 0, 624) + "624", 0},  // libstdc++, fresh: the start of a record's dice
      {Text(next, 0, 624) + "0", 0},
      {Text(next, 0, 624) + "7", 7},
      {Text(next, 0, 624) + "624", 624},
      {Text(seeded, 0, 624), 0},  // libc++, fresh
      {Text(seeded, 7, 617) + Text(next, 0, 7), 7},
      {Text(next, 0, 624), 624},
  };
  for (const Form& form : forms) {
    const std::optional<std::mt19937> read = ReadDiceText(form.text);
    ASSERT_TRUE(read) << form.draws;
    EXPECT_TRUE(SameDice(*read, Drawn(5489, form.draws))) << form.draws;
  }
}

TEST(RecordDice, DamagedDiceAreRefused) {
  const Words seeded = SeededWords(1);
  Words zero{};
  Words lowBitsOnly{};
  lowBitsOnly[0] = 0x7FFFFFFFu;  // the one part of the state nothing depends on
  Words topBitOnly{};
  topBitOnly[0] = 0x80000000u;
  for (const std::string& text : {
           Text(zero, 0, 624) + "624",         // every draw 0
           Text(zero, 0, 624),                 // the same in the 624-number form
           Text(lowBitsOnly, 0, 624) + "624",  // 0 from the next block on
           Text(lowBitsOnly, 0, 624) + "0",
           Text(seeded, 0, 624) + "625",  // the position past the block
           Text(seeded, 0, 623),
           Text(seeded, 0, 624) + "624 1",
           Text(seeded, 0, 623) + "4294967296 624",
           Text(seeded, 0, 623) + "-1 624",
           Text(seeded, 0, 623) + "x 624",
           std::string(),
       }) {
    EXPECT_FALSE(ReadDiceText(text)) << text.substr(0, 40) << " ... " << text.substr(text.size() - 20);
  }
  EXPECT_TRUE(ReadDiceText(Text(topBitOnly, 0, 624) + "624")) << "sparse but sound: it fills up";
}

TEST(RecordDice, ADrawEndsEvenWhenTheGeneratorGivesOnlyZero) {
  std::mt19937 stuck;
  std::istringstream(Text(Words{}, 0, 624) + "624") >> stuck;
  ASSERT_EQ(stuck(), 0u);
  EXPECT_EQ(RandomBelow(stuck, 54), 0u);
  EXPECT_EQ(RandomBelow(stuck, 7), 0u);
}

}  // namespace
}  // namespace bramblox
