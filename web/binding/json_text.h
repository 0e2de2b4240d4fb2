#pragma once
// Values handed to the page's script as JSON text.

#include <string>
#include <string_view>

#include "core/game/front_end.h"
#include "core/game/turn_record.h"

namespace bramblox::web {

// A JSON string literal: quotes, backslashes and control characters escaped.
std::string Quoted(std::string_view text);
// {"role":"typed","typed":"..."}
std::string NameJson(const PlayerName& name);
// The turn as the page animates it: the mover, the demo flag, and for each
// move its square, player, whether it was quiet, its waves of changes
// [column, row, owner, chips] and the squares the clamp cut.
std::string TurnJson(const TurnRecord& turn);

}  // namespace bramblox::web
