#pragma once
// The display settings (Indicate1, Indicate2, ColoredPlayers, then
// MarkSecondPlayer and HighContrast) kept between runs in the user's settings
// store (UserSettings).

#include <cstdint>
#include <optional>

#include "core/records/settings_store.h"

class QWidget;

namespace bramblox {

using Flag = std::uint8_t;  // 0 false, anything else true

// How the window shows the game: animate player 1's / player 2's moves,
// colour the name of the player to move, mark player 2's chips with a shape
// as well as their colour, use high contrast whatever the desktop asks for
// (off: as the desktop asks).
struct DisplaySettings {
  Flag Indicate1 = 1;
  Flag Indicate2 = 1;
  Flag ColoredPlayers = 1;
  Flag MarkSecondPlayer = 0;
  Flag HighContrast = 0;
};

// At start-up: the first three on and the last two off, then each stored
// value overrides its setting, in the order ColoredPlayers, Indicate1,
// Indicate2, MarkSecondPlayer, HighContrast; any number but 0 is on.
// A value that is not a 32-bit number is reported in an error box over
// `parentForErrors` and ends the reading: it and the values after it keep
// their defaults.
void ReadSettings(DisplaySettings& settings, QWidget* parentForErrors);

// A stored value as a 32-bit number: a settings file gives text back, the
// registry and the values this run wrote give numbers; both are checked as
// text, since QVariant's own conversion wraps numbers beyond 32 bits.
std::optional<std::uint32_t> StoredNumber(const StoredSetting& value);

// At the end of the run: all five, as 1 for on and 0 for off. A store that
// cannot be written loses them silently.
void WriteSettings(const DisplaySettings& settings);

}  // namespace bramblox
