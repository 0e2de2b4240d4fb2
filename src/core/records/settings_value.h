#pragma once
// The three display settings are kept as 32-bit numbers. Where the store
// hands a value back as text (a settings file, possibly edited by hand), this
// decides whether the text is such a number.

#include <cstdint>
#include <optional>
#include <string_view>

namespace bramblox {

// The 32-bit value of a decimal text: an optional sign and at least one digit,
// nothing else. Both readings of 32 bits are taken, -2147483648 to 4294967295;
// a negative number gives its two's-complement bits. Anything outside that
// range, or any other character (spaces included), gives nothing.
std::optional<std::uint32_t> ParseSettingsNumber(std::string_view text);

}  // namespace bramblox
