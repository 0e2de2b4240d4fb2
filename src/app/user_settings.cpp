/*
 * Reads and writes single settings through a QSettings opened anew for each call, so no value is
 * held here. Each change ends in Written, which flushes it and notes a failure in failed_; Sync
 * later hands that note to the caller.
 */
#include "user_settings.h"

#include <QVariant>
#include <utility>

#include "app_texts.h"

namespace bramblox {

namespace {

// The length goes along because a string_view need not end in a zero.
QString KeyOf(std::string_view key) { return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())); }

}  // namespace

QSettings SettingsFile() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Trevanic"), kApplicationTitle);
}

StoredSetting UserSettings::Value(std::string_view key) const {
  const QSettings store = SettingsFile();
  const QString name = KeyOf(key);
  if (!store.contains(name)) return {};
  const QVariant value = store.value(name);
  switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
      return {true, value.toString().toStdString()};
    default:
      return {true, std::nullopt};
  }
}

void UserSettings::SetText(std::string_view key, std::string_view text) {
  QSettings store = SettingsFile();
  store.setValue(KeyOf(key), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  Written(store);
}

void UserSettings::SetNumber(std::string_view key, std::int64_t number) {
  QSettings store = SettingsFile();
  // An int where it fits, as the game has always written its numbers.
  if (number >= INT32_MIN && number <= INT32_MAX) {
    store.setValue(KeyOf(key), static_cast<int>(number));
  } else {
    store.setValue(KeyOf(key), static_cast<qlonglong>(number));
  }
  Written(store);
}

void UserSettings::Remove(std::string_view key) {
  QSettings store = SettingsFile();
  store.remove(KeyOf(key));
  Written(store);
}

// A later success does not clear the flag, so one failed write among several still shows.
void UserSettings::Written(QSettings& store) {
  store.sync();
  if (store.status() != QSettings::NoError) failed_ = true;
}

// Writes nothing itself: true when no change has failed since the last call, and asking clears the
// flag.
bool UserSettings::Sync() { return !std::exchange(failed_, false); }

}  // namespace bramblox
