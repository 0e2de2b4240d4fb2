#pragma once
// The three display settings (Indicate1, Indicate2, ColoredPlayers) kept
// between runs in the user's settings for "Trevanic" / "Bramblox": on Windows
// the registry key Software\Trevanic\Bramblox, elsewhere a settings file.

#include <QSettings>
#include <cstdint>
#include <optional>

class QVariant;
class QWidget;

namespace bramblox {

using Flag = std::uint8_t;  // 0 false, anything else true

// How the window shows the game: animate player 1's / player 2's moves,
// colour the name of the player to move.
struct DisplaySettings {
  Flag Indicate1 = 1;
  Flag Indicate2 = 1;
  Flag ColoredPlayers = 1;
};

// At start-up: all three on, then each stored value overrides its setting,
// in the order ColoredPlayers, Indicate1, Indicate2; any number but 0 is on.
// A value that is not a 32-bit number is reported in an error box over
// `parentForErrors` and ends the reading: it and the values after it keep
// their defaults.
void ReadSettings(DisplaySettings& settings, QWidget* parentForErrors);

// The user's settings store of the game.
QSettings SettingsStore();

// A stored value as a 32-bit number: a settings file gives text back, the
// registry and the values this run wrote give numbers; both are checked as
// text, since QVariant's own conversion wraps numbers beyond 32 bits.
std::optional<std::uint32_t> StoredNumber(const QVariant& value);

// At the end of the run: all three, as 1 for on and 0 for off. A store that
// cannot be written loses them silently.
void WriteSettings(const DisplaySettings& settings);

}  // namespace bramblox
