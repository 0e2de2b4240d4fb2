/*
 * Checks the conversion of text between UTF-8 and Windows-1251 in both directions. Valid names and
 * single bytes go there and back, while text the code page cannot hold turns into question marks.
 * The limit given to ToCp1251 counts characters, not bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/records/cp1251.h"

namespace bramblox {
namespace {

// Longer than any text converted with it, so the limit never cuts one.
constexpr std::size_t kAny = 100;

TEST(Cp1251, CyrillicNamesRoundTrip) {
  const std::string name = "Ёжик Вася №1 «ё»";
  const std::string bytes = ToCp1251(name, kAny);
  // The digit 1 is written as \x31 because a hex escape swallows every hex digit after it: \xB91
  // would be one escape.
  EXPECT_EQ(bytes, "\xA8\xE6\xE8\xEA \xC2\xE0\xF1\xFF \xB9\x31 \xAB\xB8\xBB");
  EXPECT_EQ(FromCp1251(bytes), name);
}

TEST(Cp1251, EveryAssignedByteRoundTrips) {
  for (int b = 1; b < 256; ++b) {
    // It decodes to U+FFFD, which encodes as a question mark, so it cannot come back as itself.
    if (b == 0x98) continue;  // unassigned
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(ToCp1251(FromCp1251(byte), kAny), byte) << "byte " << b;
  }
  EXPECT_EQ(FromCp1251("\x98"), "\xEF\xBF\xBD");
  EXPECT_EQ(FromCp1251(std::string(1, '\0')), std::string(1, '\0'));
}

// Broken input gives one mark per bad byte: the two bytes of the overlong slash give two, the
// three of the surrogate three.
TEST(Cp1251, WhatItCannotHoldBecomesQuestionMarks) {
  const struct {
    const char* what;
    std::string utf8;
    std::string bytes;
  } cases[] = {
      {"Latin with accents", "Zoë Ñ", "Zo? ?"},          {"CJK and emoji count one character each", "日本😀x", "???x"},
      {"a stray continuation byte", "a\x80z", "a?z"},    {"a sequence cut short", "ab\xD0", "ab?"},
      {"a lead byte before a plain one", "\xE2(", "?("}, {"an overlong slash", "\xC0\xAF/", "\?\?/"},
      {"an encoded surrogate", "\xED\xA0\x80", "???"},   {"U+FFFD itself", "\xEF\xBF\xBD", "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToCp1251(c.utf8, kAny), c.bytes) << c.what;
}

TEST(Cp1251, StopsAfterTheGivenNumberOfCharacters) {
  EXPECT_EQ(ToCp1251("ЭтоОченьДлинноеИмяИгрока", 20), ToCp1251("ЭтоОченьДлинноеИмяИг", kAny));
  EXPECT_EQ(ToCp1251("日本語日本語", 2), "??");
  EXPECT_EQ(ToCp1251("", 20), "");
}

}  // namespace
}  // namespace bramblox
