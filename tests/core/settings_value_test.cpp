/*
 * Pins down which texts ParseSettingsNumber reads as a decimal number of 32 bits, signed or
 * unsigned, and which it must answer with nullopt instead of a wrapped or partly read value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/records/settings_value.h"

namespace bramblox {
namespace {

TEST(SettingsNumber, ReadsEveryThirtyTwoBitNumber) {
  const struct {
    const char* text;
    // A negative text gives its two's complement bits, so "-2147483648" has the same value as
    // "2147483648".
    std::uint32_t value;
  } cases[] = {
      {"0", 0},
      {"1", 1},
      {"5", 5},
      {"+7", 7},
      {"-0", 0},
      {"-1", 0xFFFFFFFFu},
      {"0000000000000000000001", 1},
      {"2147483647", 2147483647u},
      {"2147483648", 2147483648u},
      {"4294967295", 4294967295u},
      {"-2147483648", 0x80000000u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSettingsNumber(c.text), std::optional<std::uint32_t>(c.value)) << c.text;
  }
}

TEST(SettingsNumber, RefusesWhatIsNotAThirtyTwoBitNumber) {
  for (const char* text : {"", "-", "+", "on", "true", "1.5", "1e3", "0x1", " 1", "1 ", "1,2", "--1", "+-1", "١",
                           "4294967296",   // wraps to 0 in a 32-bit parse
                           "4294967297",   // wraps to 1
                           "-2147483649",  // wraps to 2147483647
                           "18446744073709551617", "99999999999999999999999999999999"}) {
    EXPECT_EQ(ParseSettingsNumber(text), std::nullopt) << '"' << text << '"';
  }
  // The length is passed because a plain literal would end at the NUL and leave "1", which is
  // accepted.
  EXPECT_EQ(ParseSettingsNumber(std::string("1\0", 2)), std::nullopt) << "an embedded NUL";
}

}  // namespace
}  // namespace bramblox
