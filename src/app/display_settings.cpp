/*
 * Loads and saves the display settings through one table, kKeys, which ties each stored name to a
 * member of DisplaySettings and its default. ReadSettings and WriteSettings both loop over the
 * table, so a row added there is read, defaulted and written without further code.
 */
#include "display_settings.h"

#include <QMessageBox>
#include <optional>

#include "app_texts.h"
#include "core/records/settings_value.h"
#include "message_boxes.h"
#include "user_settings.h"

namespace bramblox {

namespace {

struct SettingKey {
  const char* name;
  Flag DisplaySettings::*flag;
  Flag byDefault;
};

// In the order they are read and written.
constexpr SettingKey kKeys[] = {
    {"ColoredPlayers", &DisplaySettings::ColoredPlayers, 1},
    {"Indicate1", &DisplaySettings::Indicate1, 1},
    {"Indicate2", &DisplaySettings::Indicate2, 1},
    {"MarkSecondPlayer", &DisplaySettings::MarkSecondPlayer, 0},
    {"HighContrast", &DisplaySettings::HighContrast, 0},
};

void ShowInvalidType(QWidget* parent, const char* name) {
  ShowErrorBox(parent, QStringLiteral("Invalid data type for '%1'").arg(QLatin1String(name)));
}

}  // namespace

std::optional<std::uint32_t> StoredNumber(const StoredSetting& value) {
  // A value can be present and still have no text; it then counts as invalid, like text that is
  // not a number.
  if (!value.text) return std::nullopt;
  return ParseSettingsNumber(*value.text);
}

void ReadSettings(DisplaySettings& settings, QWidget* parentForErrors) {
  // All defaults are set before the first read, because an invalid value returns early and later
  // settings must not stay unset.
  for (const SettingKey& key : kKeys) settings.*key.flag = key.byDefault;
  const UserSettings store;
  for (const SettingKey& key : kKeys) {
    const StoredSetting value = store.Value(key.name);
    if (!value.present) continue;
    const std::optional<std::uint32_t> number = StoredNumber(value);
    if (!number) {
      ShowInvalidType(parentForErrors, key.name);
      return;
    }
    settings.*key.flag = *number != 0 ? 1 : 0;
  }
}

void WriteSettings(const DisplaySettings& settings) {
  UserSettings store;
  // Flags are reduced to 0 or 1, so a member holding 5 is stored as 1.
  for (const SettingKey& key : kKeys) store.SetNumber(key.name, settings.*key.flag != 0 ? 1 : 0);
  store.Sync();
}

}  // namespace bramblox
