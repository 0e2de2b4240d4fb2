#pragma once
// What a player's name may hold, wherever it comes from (a dialog, the
// network, a saved game): text that shows as the text it is.

#include <string_view>

namespace bramblox {

// Not a control character (C0, DEL, C1), a format character (Unicode 15,
// category Cf: U+202E, the right-to-left override, zero-width spaces and
// joiners, the tags) or a line or paragraph separator (U+2028, U+2029). A
// name holding one could pass for another, or show reordered.
bool IsPlainCharacter(char32_t code);

// Valid, shortest-form UTF-8 of plain characters only.
bool IsPlainText(std::string_view text);

}  // namespace bramblox
