/*
 * Turns a language word into a Language, remembers a choice that was asked for, and installs the
 * one translator that language needs.
 */
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "user_settings.h"

namespace bramblox {

namespace {

constexpr std::string_view kLanguageKey = "Language";

// Matches exactly, so RU is refused like any unknown word.
std::optional<Language> FromWord(const QString& word) {
  if (word == QStringLiteral("ru")) return Language::Russian;
  if (word == QStringLiteral("en")) return Language::English;
  return std::nullopt;
}

// Owned by the application, so it lives as long as the texts are used.
bool Install(const QString& file, const QString& directory) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(file, directory)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace

std::optional<Language> ChooseLanguage(const std::optional<QString>& asked) {
  UserSettings settings;
  if (asked) {
    const std::optional<Language> language = FromWord(*asked);
    // An unknown word is not stored, so it cannot displace the choice kept before.
    if (language) {
      settings.SetText(kLanguageKey, asked->toStdString());
      settings.Sync();
    }
    return language;
  }
  const StoredSetting stored = settings.Value(kLanguageKey);
  // A stored word other than the two falls back to Russian.
  return FromWord(QString::fromStdString(stored.text.value_or(std::string()))).value_or(Language::Russian);
}

bool InstallLanguage(Language language) {
  if (language == Language::English) return Install(QStringLiteral("bramblox_en"), QStringLiteral(":/translations"));
  // The texts in the code are Russian already, so only Qt's own words are loaded, from Qt's
  // translations folder.
  return Install(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace bramblox
