/*
 * Turns the command line into StartOptions, with a check that can run before an application object
 * exists. AsksOnlyForText works on the raw arguments, while ReadCommandLine needs the running
 * application and lets QCommandLineParser do the matching. Options that are not given leave the
 * defaults of StartOptions in place.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bramblox {

namespace {

const QString kUserRecords = QStringLiteral("user-records");
const QString kLanguage = QStringLiteral("lang");
const QString kDemo = QStringLiteral("demo");

}  // namespace

bool AsksOnlyForText(int argc, const char* const* argv) {
  auto asksForText = [](const char* argument) {
    for (const char* text : {"-h", "--help", "-v", "--version"}) {
      if (std::strcmp(argument, text) == 0) return true;
    }
    return false;
  };
  // all_of is true for an empty range, so argc > 1 keeps a start without arguments from counting
  // as a request for text. "--help --demo" gives false, since each argument has to match.
  return argc > 1 && std::all_of(argv + 1, argv + argc, asksForText);
}

StartOptions ReadCommandLine(const QCoreApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The chain-reaction game for two on a 9 x 6 field."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(
      {kUserRecords, QStringLiteral("Keep the records (Hiscores.dat) in the per-user data directory, "
                                    "not in the current directory; the desktop menu starts the game so.")});
  parser.addOption({kLanguage,
                    QStringLiteral("The interface's language, ru (the game's own) or en; kept for later runs."),
                    QStringLiteral("ru|en")});
  parser.addOption({kDemo, QStringLiteral("Open straight into the demo, the computer playing itself, as if "
                                          "\"Демо\" were chosen after start-up: for a screen left alone.")});
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A saved game (NAME.bramblox) to open at start, as \"Открыть игру…\" "
                                              "would; the file manager opens saved games so."),
                               QStringLiteral("[FILE]"));
  // process() itself ends the program for help, version and parse errors, so the code below sees a
  // command line that parsed.
  parser.process(app);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    std::fputs("Bramblox: give at most one saved game to open.\n", stderr);
    std::exit(1);
  }
  StartOptions options;
  if (!files.isEmpty()) options.gameFile = files.front();
  options.demo = parser.isSet(kDemo);
  if (parser.isSet(kUserRecords)) options.records = RecordsPlace::UserData;
  // The word is passed on as typed: "ru|en" above is the placeholder shown in the help, not a
  // check.
  if (parser.isSet(kLanguage)) options.language = parser.value(kLanguage);
  return options;
}

}  // namespace bramblox
