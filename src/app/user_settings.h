#pragma once
// The desktop's settings store: the user's settings for "Trevanic" /
// "Bramblox", on Windows the registry key Software\Trevanic\Bramblox,
// elsewhere a settings file, through QSettings. Each value is read afresh
// and each change written at once, so that what another running copy wrote
// meanwhile is seen.

#include <QSettings>

#include "core/records/settings_store.h"

namespace bramblox {

// The user's settings store of the game, as QSettings.
QSettings SettingsFile();

class UserSettings final : public SettingsStore {
 public:
  // Text, and the numbers of the registry and of this run as their digits;
  // a value of any other kind is present with no text.
  StoredSetting Value(std::string_view key) const override;
  void SetText(std::string_view key, std::string_view text) override;
  void SetNumber(std::string_view key, std::int64_t number) override;
  void Remove(std::string_view key) override;
  bool Sync() override;

 private:
  void Written(QSettings& store);

  bool failed_ = false;  // since the last Sync
};

}  // namespace bramblox
