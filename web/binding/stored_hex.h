#pragma once
// The bytes of a stored item as the page keeps them in localStorage: text of
// lowercase hexadecimal digits, two to a byte. The text read back is outside
// bytes (a person or another script may have changed it).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bramblox::web {

std::string HexText(std::span<const std::uint8_t> bytes);
// The first maxBytes bytes of the text; nothing when it is not such text
// (an odd length, or any other character up to the bytes read).
std::optional<std::vector<std::uint8_t>> BytesOfHex(std::string_view text, std::size_t maxBytes);

}  // namespace bramblox::web
