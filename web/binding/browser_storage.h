#pragma once
// The records' storage in a web page: the browser's localStorage, each item
// under the game's key as the hexadecimal of its bytes. localStorage writes
// an item whole or not at all; it has no lock a page could wait on, and the
// page's copies in other tabs write only the merged table (HiscoreStore).

#include <utility>

#include "core/records/record_storage.h"
#include "core/records/settings_store.h"

namespace bramblox::web {

class BrowserStorage : public RecordStorage {
 public:
  StoredItem Read(std::string_view name, std::size_t maxBytes) override;
  // A full storage is DiskFull, a refused one (a private window, storage
  // turned off) NoAccess.
  std::optional<SaveFailure> Replace(std::string_view name, std::span<const std::uint8_t> bytes,
                                     std::string_view accessLike) override;
  void Remove(std::string_view name) override;
  std::optional<SaveFailure> Lock(std::string_view, std::chrono::milliseconds) override { return std::nullopt; }
  void Unlock() override {}
};

// The settings the core keeps (the kept tournament's token), each under the
// game's key "setting." and its name, as text.
class BrowserSettings : public SettingsStore {
 public:
  StoredSetting Value(std::string_view key) const override;
  void SetText(std::string_view key, std::string_view text) override;
  void SetNumber(std::string_view key, std::int64_t number) override;
  void Remove(std::string_view key) override;
  // Whether every write since the last Sync was kept.
  bool Sync() override { return !std::exchange(failed_, false); }

 private:
  bool failed_ = false;
};

}  // namespace bramblox::web
