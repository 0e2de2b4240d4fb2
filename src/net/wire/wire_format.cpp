/*
 * Turns identities, integers and names into bytes and back. Writing goes from the widest value
 * down to single bytes, low half first; reading ends in Raw, the one place where bounds are
 * checked and the position moves.
 */
#include "net/wire/wire_format.h"

#include "core/rules/plain_name.h"

namespace bramblox::wire {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Identity> ParseIdentity(std::string_view text) {
  // 32 digits, four hyphens and two braces make 38 characters, so the loop below cannot store past
  // the sixteenth byte.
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
    // The first digit of a pair is the high one: '5' then '0' gives 0x05, then 0x50.
    identity[digits / 2] = static_cast<std::uint8_t>(identity[digits / 2] << 4 | value);
    ++digits;
  }
  return identity;
}

bool IsPlainName(std::string_view name) { return name.size() <= kMaxNameBytes && IsPlainText(name); }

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
  // The position stays within the size, so this subtraction cannot wrap, while adding a huge size
  // to the position could.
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
  // The length and bytes are already consumed here, so the failure flag is set by hand to stop
  // later reads.
  if (!IsPlainName(name)) {
    failed_ = true;
    return std::nullopt;
  }
  return name;
}

}  // namespace bramblox::wire
