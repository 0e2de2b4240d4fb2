// Bramblox: the chain-reaction game for two on a 9 x 6 field.

#include <QApplication>
#include <cstdio>
#include <memory>

#include "app_font.h"
#include "app_texts.h"
#include "command_line.h"
#include "language.h"
#include "main_window.h"
#include "records_place.h"

int main(int argc, char** argv) {
  // Asked only for --help or --version, the game answers without a screen.
  const std::unique_ptr<QCoreApplication> app = bramblox::AsksOnlyForText(argc, argv)
                                                    ? std::make_unique<QCoreApplication>(argc, argv)
                                                    : std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Trevanic"));
  QCoreApplication::setApplicationName(bramblox::kApplicationTitle);
  QCoreApplication::setApplicationVersion(QStringLiteral(BRAMBLOX_VERSION));
  const bramblox::StartOptions options = bramblox::ReadCommandLine(*app);
  const std::optional<bramblox::Language> language = bramblox::ChooseLanguage(options.language);
  if (!language) {
    std::fputs("Bramblox: --lang takes ru or en.\n", stderr);
    return 1;
  }
  bramblox::UseAppFont();
  bramblox::InstallLanguage(*language);
  bramblox::TForm1 window(bramblox::RecordsDirectory(options.records));
  window.KeepTournamentsIn(bramblox::KeptTournamentFolder());
  window.show();
  // A saved game asked for is opened in place of the demo. A kept tournament
  // is offered only at a plain start: it waits beside a file, and a demo
  // for a screen left alone asks nothing.
  if (options.gameFile) {
    window.OpenGameAtStart(*options.gameFile);
  } else if (options.demo) {
    window.N13->trigger();
  } else {
    window.OfferKeptTournament();
  }
  return QApplication::exec();
}
