/*
 * Accepts a text only if it decodes as strict UTF-8 and holds no listed character. IsPlainText
 * walks it one sequence at a time and stops at the first failure; an empty text passes.
 */
#include "core/rules/plain_name.h"

#include <cstddef>
#include <cstdint>

namespace bramblox {

namespace {

// Both ends are included.
struct CodeRange {
  char32_t first;
  char32_t last;
};
// Ascending.
constexpr CodeRange kHiddenCharacters[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

// Length of the UTF-8 sequence that starts at text[at] and its character, or
// 0 when it is not a valid, shortest-form encoding.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& code) {
  // Unsigned, since a signed char from 0x80 up would be negative and miss the range tests.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // 0xC0 and 0xC1 could only start overlong forms of characters below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // Checked before the loop so that it never reads past the end of the text.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // For the bytes 0xC3 0xA9, 3 shifted by 6 gives 0xC0, and adding 0x29 gives 0xE9.
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return 0;
  if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) return 0;
  return length;
}

}  // namespace

bool IsPlainCharacter(char32_t code) {
  for (const CodeRange& range : kHiddenCharacters) {
    // Relies on the ascending order: a code in the gap before this range cannot be in a later one.
    if (code < range.first) return true;
    if (code <= range.last) return false;
  }
  return true;
}

bool IsPlainText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t length = Utf8Sequence(text, at, code);
    if (length == 0 || !IsPlainCharacter(code)) return false;
    at += length;
  }
  return true;
}

}  // namespace bramblox
