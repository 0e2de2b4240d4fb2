/*
 * Converts bytes to lowercase hexadecimal text and back, high digit first, refusing uppercase
 * digits on the way in.
 */
#include "stored_hex.h"

namespace bramblox::web {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string HexText(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (std::uint8_t byte : bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 15]);
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> BytesOfHex(std::string_view text, std::size_t maxBytes) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  // The even length checked above keeps text[i + 1] in range. Characters past the cap are not
  // looked at: with maxBytes 1, "0azz" gives the single byte 10.
  for (std::size_t i = 0; i < text.size() && bytes.size() < maxBytes; i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

}  // namespace bramblox::web
