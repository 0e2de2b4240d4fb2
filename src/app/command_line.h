#pragma once
// The game's command line: --help, --version, where the records are kept,
// the interface's language, the demo at start and a saved game to open.

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "records_place.h"

namespace bramblox {

struct StartOptions {
  RecordsPlace records = RecordsPlace::CurrentDirectory;
  std::optional<QString> language;  // the word after --lang, if given
  bool demo = false;                // --demo: the demo starts with the window
  std::optional<QString> gameFile;  // FILE: a saved game opened with the window
};

// Whether the command line holds nothing but --help or --version, which a
// plain application answers, with no screen needed. Anything more (the
// window system's own options such as -platform, --help-all, which lists
// them) takes the window's application.
bool AsksOnlyForText(int argc, const char* const* argv);

// Reads the command line of the running application. --help, --version, an
// unknown option and more than one file print their text and end the
// program.
StartOptions ReadCommandLine(const QCoreApplication& app);

}  // namespace bramblox
