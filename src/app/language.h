#pragma once
// The language of the interface: Russian, the game's own, whatever the
// desktop's language, or English when the player asks for it. A choice made
// on the command line is kept for later runs.

#include <QString>
#include <optional>

namespace bramblox {

enum class Language { Russian, English };

// The language asked for ("ru" or "en"), which is then kept; with none, the
// one kept from an earlier run, Russian at first. Nothing for any other word.
std::optional<Language> ChooseLanguage(const std::optional<QString>& asked);

// Installs the game's texts and Qt's own words (the buttons of message boxes,
// the edit's context menu) in the language. False when a translation file is
// missing; that part then stays as written.
bool InstallLanguage(Language language);

}  // namespace bramblox
