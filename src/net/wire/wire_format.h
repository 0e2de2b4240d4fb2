#pragma once
// What every message of the game's network protocol shares: its version, the
// application identity, the limits on sizes and names, and little-endian
// byte access. Plain C++, so the fuzzers take it without Qt.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bramblox::wire {

inline constexpr std::uint16_t kProtocolVersion = 1;
// The session's TCP port unless the host names another, and the UDP port on
// which hosts answer discovery queries.
inline constexpr std::uint16_t kDefaultPort = 47610;

// A player's or a session's name: UTF-8, at most this many bytes.
inline constexpr std::size_t kMaxNameBytes = 60;

using Identity = std::array<std::uint8_t, 16>;
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// "{50004010-0200-0700-00D0-000000001010}" and the like: the 32 hex digits in
// the order written. None when the text is not of that form.
std::optional<Identity> ParseIdentity(std::string_view text);

// At most kMaxNameBytes bytes of plain text (IsPlainText, the rule every
// name of the game follows).
bool IsPlainName(std::string_view name);

// Appends little-endian values and length-prefixed names to a message.
class Writer {
 public:
  explicit Writer(Bytes& out) : out_(out) {}
  void U8(std::uint8_t value) { out_.push_back(value); }
  void U16(std::uint16_t value);
  void U32(std::uint32_t value);
  void Raw(ByteView bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  // A length byte and the name's bytes; the caller has checked IsPlainName.
  void Name(std::string_view name);

 private:
  Bytes& out_;
};

// Reads a message front to back; any read past the end, or a name that is
// not plain, makes the reader fail and every later read return nothing.
class Reader {
 public:
  explicit Reader(ByteView bytes) : bytes_(bytes) {}
  std::optional<std::uint8_t> U8();
  std::optional<std::uint16_t> U16();
  std::optional<std::uint32_t> U32();
  std::optional<ByteView> Raw(std::size_t size);
  std::optional<std::string> Name();
  // Everything was read and nothing failed.
  bool AtEnd() const { return !failed_ && position_ == bytes_.size(); }

 private:
  ByteView bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace bramblox::wire
