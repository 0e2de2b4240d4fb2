#pragma once
// The game's command line: --help, --version, where the records are kept and
// the interface's language.

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "records_place.h"

namespace bramblox {

struct StartOptions {
  RecordsPlace records = RecordsPlace::CurrentDirectory;
  std::optional<QString> language;  // the word after --lang, if given
};

// Whether the command line asks only for text (--help, --version), which a
// plain application answers, with no screen needed. (--help-all lists the
// window's own options too, so it takes the window's application.)
bool AsksOnlyForText(int argc, const char* const* argv);

// Reads the command line of the running application. --help, --version and
// an unknown option print their text and end the program.
StartOptions ReadCommandLine(const QCoreApplication& app);

}  // namespace bramblox
