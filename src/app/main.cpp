// Bramblox: the chain-reaction game for two on a 9 x 6 field.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app_texts.h"
#include "main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Trevanic"));
  QCoreApplication::setApplicationName(bramblox::kApplicationTitle);
  // The buttons of the message boxes speak the desktop's language.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qtTexts);
  }
  bramblox::TForm1 window;
  window.show();
  return QApplication::exec();
}
