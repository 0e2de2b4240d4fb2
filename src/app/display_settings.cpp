#include "display_settings.h"

#include <QMessageBox>
#include <QSettings>
#include <QVariant>
#include <optional>

#include "app_texts.h"
#include "core/records/settings_value.h"
#include "message_boxes.h"

namespace bramblox {

namespace {

struct SettingKey {
  const char* name;
  Flag DisplaySettings::*flag;
};

// In the order they are read and written.
constexpr SettingKey kKeys[] = {
    {"ColoredPlayers", &DisplaySettings::ColoredPlayers},
    {"Indicate1", &DisplaySettings::Indicate1},
    {"Indicate2", &DisplaySettings::Indicate2},
};

void ShowInvalidType(QWidget* parent, const char* name) {
  ShowErrorBox(parent, QStringLiteral("Invalid data type for '%1'").arg(QLatin1String(name)));
}

}  // namespace

QSettings SettingsStore() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Trevanic"), kApplicationTitle);
}

std::optional<std::uint32_t> StoredNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
      return ParseSettingsNumber(value.toString().toStdString());
    default:
      return std::nullopt;
  }
}

void ReadSettings(DisplaySettings& settings, QWidget* parentForErrors) {
  for (const SettingKey& key : kKeys) settings.*key.flag = 1;
  const QSettings store = SettingsStore();
  for (const SettingKey& key : kKeys) {
    const QString name = QLatin1String(key.name);
    if (!store.contains(name)) continue;
    const std::optional<std::uint32_t> number = StoredNumber(store.value(name));
    if (!number) {
      ShowInvalidType(parentForErrors, key.name);
      return;
    }
    settings.*key.flag = *number != 0 ? 1 : 0;
  }
}

void WriteSettings(const DisplaySettings& settings) {
  QSettings store = SettingsStore();
  for (const SettingKey& key : kKeys) store.setValue(QLatin1String(key.name), settings.*key.flag != 0 ? 1 : 0);
  store.sync();
}

}  // namespace bramblox
