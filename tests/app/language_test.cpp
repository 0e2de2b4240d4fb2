// The interface in English when asked for, kept for later runs, and every
// text of the game translated.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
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
  // What the game reports as values reaches the player in English words.
  const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  std::vector<QString> texts = {GiveUpCaption(), GiveUpQuestion()};
  for (const GameMessage message : {GameMessage::GameWon, GameMessage::TournamentWon, GameMessage::ReplayOffered,
                                    GameMessage::TournamentLost}) {
    texts.push_back(MessageText(message));
  }
  for (const NameRole role : {NameRole::Person, NameRole::Computer, NameRole::FirstComputer, NameRole::SecondComputer}) {
    texts.push_back(PlayerNameText({role, {}}));
  }
  for (int cause = 0; cause <= static_cast<int>(SaveCause::IoError); ++cause) {
    texts.push_back(SaveFailureText(static_cast<SaveCause>(cause)));
  }
  for (const QString& text : texts) EXPECT_FALSE(text.contains(cyrillic)) << text.toStdString();
  EXPECT_EQ(MessageText(GameMessage::TournamentLost), QStringLiteral("You lost :("));
  EXPECT_EQ(Text::tr("&Новая"), QStringLiteral("&New"));
  EXPECT_EQ(PlayerNameText({NameRole::Typed, "Игрок 7"}), QStringLiteral("Игрок 7"))
      << "a name typed by a player stays as it is";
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
