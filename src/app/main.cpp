// Bramblox: the chain-reaction game for two on a 9 x 6 field.

#include <QApplication>

#include "app_font.h"
#include "app_texts.h"
#include "main_window.h"
#include "language.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Trevanic"));
  QCoreApplication::setApplicationName(bramblox::kApplicationTitle);
  bramblox::UseAppFont();
  bramblox::InstallLanguage(bramblox::Language::Russian);
  bramblox::TForm1 window;
  window.show();
  return QApplication::exec();
}
