// The interface in English when asked for, kept for later runs, and every
// text of the game translated.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>
#include <string>

#include "app/app_texts.h"
#include "app/game_texts.h"
#include "app/language.h"
#include "core/game/game_controller.h"
#include "core/records/save_failure.h"

namespace bramblox {
namespace {

// English for the length of one test; Russian again afterwards.
class English : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InstallLanguage(Language::English)); }
  void TearDown() override {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    InstallLanguage(Language::Russian);
  }
};

TEST_F(English, EveryTextOfTheGameIsTranslated) {
  for (const char* text : GameTexts()) EXPECT_NE(Text::tr(text), QString::fromUtf8(text)) << text;
  // The texts the game writes reach the window as these very words.
  for (const std::string_view text : {kWarningCaption, kAbortQuestion, kGameWonMessage, kTournamentWonMessage,
                                      kReplayMessage, kTournamentLostMessage}) {
    EXPECT_NE(GameText(text), FromUtf8(text)) << text;
  }
  for (int cause = 0; cause <= static_cast<int>(SaveCause::IoError); ++cause) {
    const std::string message = SaveFailureMessage(static_cast<SaveCause>(cause));
    EXPECT_NE(GameText(message), FromUtf8(message)) << message;
  }
  EXPECT_EQ(Text::tr("&Новая"), QStringLiteral("&New"));
  EXPECT_EQ(GameText("Игрок 7"), QStringLiteral("Игрок 7")) << "a name typed by a player stays as it is";
}

TEST(Language, RussianUnlessEnglishWasChosenAndKept) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Trevanic"),
                     QStringLiteral("Bramblox"));
  settings.remove(QStringLiteral("Language"));
  EXPECT_EQ(ChooseLanguage(std::nullopt), Language::Russian) << "whatever the desktop's language";
  EXPECT_EQ(ChooseLanguage(QStringLiteral("en")), Language::English);
  EXPECT_EQ(ChooseLanguage(std::nullopt), Language::English) << "kept for the next run";
  EXPECT_EQ(ChooseLanguage(QStringLiteral("klingon")), std::nullopt);
  EXPECT_EQ(ChooseLanguage(std::nullopt), Language::English) << "a wrong word changes nothing";
  EXPECT_EQ(ChooseLanguage(QStringLiteral("ru")), Language::Russian);
  EXPECT_EQ(ChooseLanguage(std::nullopt), Language::Russian);
}

}  // namespace
}  // namespace bramblox
