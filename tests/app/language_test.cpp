// The interface in English when asked for, kept for later runs, and every
// text of the game translated.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>
#include <QXmlStreamReader>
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
  std::vector<QString> texts = {GiveUpCaption(), GiveUpText()};
  for (const GameMessage message :
       {GameMessage::GameWon, GameMessage::TournamentWon, GameMessage::ReplayOffered, GameMessage::TournamentLost}) {
    texts.push_back(MessageText(message));
  }
  for (const NameRole role :
       {NameRole::Person, NameRole::Computer, NameRole::FirstComputer, NameRole::SecondComputer}) {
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

// The text of a .ts element: characters, and <byte value="xd"/> for each
// control character, as lupdate writes them.
QString TsText(QXmlStreamReader& xml) {
  QString text;
  while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"source") {
    if (xml.hasError()) return text;
    if (xml.isCharacters()) text += xml.text();
    if (xml.isStartElement() && xml.name() == u"byte") {
      text += QChar(xml.attributes().value(QStringLiteral("value")).mid(1).toUInt(nullptr, 16));
    }
  }
  return text;
}

// Every text of the translations file is found in English where the game
// looks its texts up (the one context its texts declare), none left out as
// unfinished: a text filed under another context would stay in Russian.
TEST_F(English, EveryTextOfTheTranslationsFileIsFoundInEnglish) {
  const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  QFile file(QStringLiteral(BRAMBLOX_TRANSLATIONS_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString context;
  bool anyText = false;
  while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"name") {
      context = xml.readElementText();
      EXPECT_EQ(context.toStdString(), "Bramblox");
    } else if (xml.name() == u"source") {
      const QByteArray source = TsText(xml).toUtf8();
      anyText = true;
      EXPECT_FALSE(QCoreApplication::translate("Bramblox", source.constData()).contains(cyrillic))
          << source.toStdString();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(anyText);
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
