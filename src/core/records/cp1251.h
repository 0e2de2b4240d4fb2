#pragma once
// Names in the high-score file are kept one byte per character in code page
// 1251 (the Cyrillic ANSI code page); the rest of the game speaks UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace bramblox {

// The first maxCharacters characters of the UTF-8 text, one byte each.
// Characters code page 1251 cannot hold, and bytes that are not valid UTF-8,
// become '?'.
std::string ToCp1251(std::string_view utf8, std::size_t maxCharacters);

// The bytes as UTF-8 text; the one byte code page 1251 leaves unassigned
// (0x98) reads as U+FFFD.
std::string FromCp1251(std::string_view bytes);

}  // namespace bramblox
