#pragma once
// Storage kept in memory, as a web page keeps its items in the browser:
// no files, no folder, a lock that is one flag. A replace may be made to
// fail, as a full or refused browser storage does.

#include <map>
#include <optional>
#include <string>

#include "core/records/record_storage.h"

namespace bramblox::testing {

class MemoryStorage final : public RecordStorage {
 public:
  StoredItem Read(std::string_view name, std::size_t maxBytes) override {
    const auto found = items.find(std::string(name));
    if (found == items.end()) return {};
    std::vector<std::uint8_t> bytes = found->second;
    if (bytes.size() > maxBytes) bytes.resize(maxBytes);
    return {bytes, std::nullopt};
  }
  std::optional<SaveFailure> Replace(std::string_view name, std::span<const std::uint8_t> bytes,
                                     std::string_view) override {
    if (refuse) return refuse;
    items[std::string(name)].assign(bytes.begin(), bytes.end());
    return std::nullopt;
  }
  void Remove(std::string_view name) override { items.erase(std::string(name)); }
  std::optional<SaveFailure> Lock(std::string_view, std::chrono::milliseconds) override {
    if (locked) return SaveFailure{SaveCause::Locked, 0};
    locked = true;
    return std::nullopt;
  }
  void Unlock() override { locked = false; }

  std::map<std::string, std::vector<std::uint8_t>, std::less<>> items;
  std::optional<SaveFailure> refuse;  // every replace fails so, when set
  bool locked = false;
};

}  // namespace bramblox::testing
