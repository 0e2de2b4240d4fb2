// The window tests need a QApplication; without a display they use Qt's
// offscreen platform, so the suite never needs a screen. The application is
// set up as the game's main sets it up, on a desktop whose language is not
// Russian, and with settings and a high-score table of its own that never
// touch the user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "app/app_font.h"
#include "app/language.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "C");
  qputenv("LANG", "C");
  QTemporaryDir settings;
  if (!settings.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  // The window keeps its high-score table in the current directory.
  QDir::setCurrent(settings.path());

  QApplication app(argc, argv);
  bramblox::UseAppFont();
  bramblox::InstallLanguage(bramblox::Language::Russian);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
