#pragma once
// The computer's turn asked of the page's worker, a second instance of the
// same WebAssembly: the request and the answer as hexadecimal text, the
// bytes of plain structs of this one build (both ends run the same code).

#include <string>
#include <string_view>

#include "core/game/computer_thinker.h"

namespace bramblox::web {

std::string EncodeRequest(const ThinkRequest& request);
// False when the text is not a request of this build.
bool DecodeRequest(std::string_view text, ThinkRequest& request);
std::string EncodeChoice(const ComputerChoice& choice);
bool DecodeChoice(std::string_view text, ComputerChoice& choice);

}  // namespace bramblox::web
