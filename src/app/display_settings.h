#pragma once
// The three display settings (Indicate1, Indicate2, ColoredPlayers) kept
// between runs in the user's settings for "Trevanic" / "Bramblox": on Windows
// the registry key Software\Trevanic\Bramblox, elsewhere a settings file.

#include "core/rules/game_state.h"

class QWidget;

namespace bramblox {

// At start-up: all three on, then each stored value overrides its setting,
// in the order ColoredPlayers, Indicate1, Indicate2; any number but 0 is on.
// A value that is not a 32-bit number is reported in an error box over
// `parentForErrors` and ends the reading: it and the values after it keep
// their defaults.
void ReadSettings(GameState& state, QWidget* parentForErrors);

// At the end of the run: all three, as 1 for on and 0 for off. A store that
// cannot be written loses them silently.
void WriteSettings(const GameState& state);

}  // namespace bramblox
