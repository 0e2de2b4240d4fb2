#include "net/wire/wire_format.h"

namespace bramblox::wire {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The characters that change how the text around them shows without showing
// themselves, or break it into lines: format characters (Unicode 15, category
// Cf: the right-to-left override, zero-width spaces and joiners, the tags)
// and the line and paragraph separators. A name holding one could pass for
// another.
struct CodeRange {
  std::uint32_t first;
  std::uint32_t last;
};
constexpr CodeRange kHiddenCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool IsHidden(std::uint32_t code) {
  for (const CodeRange& range : kHiddenCharacters) {
    if (code < range.first) return false;  // the ranges ascend
    if (code <= range.last) return true;
  }
  return false;
}

// Length of the UTF-8 sequence that starts at `text[at]`, or 0 when it is not
// a valid, shortest-form encoding of a character that shows as itself.
std::size_t Utf8Sequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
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
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return 0;
  if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) return 0;
  // C1 control characters are not plain text either.
  if (length == 2 && code < 0xA0) return 0;
  if (IsHidden(code)) return 0;
  return length;
}

}  // namespace

std::optional<Identity> ParseIdentity(std::string_view text) {
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  Identity identity{};
  std::size_t digits = 0;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    const int value = HexDigit(text[i]);
    if (value < 0) return std::nullopt;
    identity[digits / 2] = static_cast<std::uint8_t>(identity[digits / 2] << 4 | value);
    ++digits;
  }
  return identity;
}

bool IsPlainName(std::string_view name) {
  if (name.size() > kMaxNameBytes) return false;
  for (std::size_t at = 0; at < name.size();) {
    const auto lead = static_cast<unsigned char>(name[at]);
    if (lead < 0x20 || lead == 0x7F) return false;
    const std::size_t length = Utf8Sequence(name, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

void Writer::U16(std::uint16_t value) {
  U8(static_cast<std::uint8_t>(value));
  U8(static_cast<std::uint8_t>(value >> 8));
}

void Writer::U32(std::uint32_t value) {
  U16(static_cast<std::uint16_t>(value));
  U16(static_cast<std::uint16_t>(value >> 16));
}

void Writer::Name(std::string_view name) {
  U8(static_cast<std::uint8_t>(name.size()));
  for (const char c : name) U8(static_cast<std::uint8_t>(c));
}

std::optional<ByteView> Reader::Raw(std::size_t size) {
  if (failed_ || bytes_.size() - position_ < size) {
    failed_ = true;
    return std::nullopt;
  }
  const ByteView part = bytes_.subspan(position_, size);
  position_ += size;
  return part;
}

std::optional<std::uint8_t> Reader::U8() {
  const auto part = Raw(1);
  if (!part) return std::nullopt;
  return (*part)[0];
}

std::optional<std::uint16_t> Reader::U16() {
  const auto part = Raw(2);
  if (!part) return std::nullopt;
  return static_cast<std::uint16_t>((*part)[0] | (*part)[1] << 8);
}

std::optional<std::uint32_t> Reader::U32() {
  const auto low = U16();
  const auto high = U16();
  if (!low || !high) return std::nullopt;
  return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
}

std::optional<std::string> Reader::Name() {
  const auto length = U8();
  if (!length) return std::nullopt;
  const auto part = Raw(*length);
  if (!part) return std::nullopt;
  std::string name(part->begin(), part->end());
  if (!IsPlainName(name)) {
    failed_ = true;
    return std::nullopt;
  }
  return name;
}

}  // namespace bramblox::wire
