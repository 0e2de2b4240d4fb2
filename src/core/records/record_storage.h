#pragma once
// Where the game keeps the files that outlive a run (the high-score table,
// the kept tournament): whole items by name, bytes in and bytes out,
// replaced whole or not at all. A desktop keeps them as files in a folder
// (DurableFolder); a web page can keep them in its browser's storage. The
// settings have a store of their own (settings_store.h).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/records/save_failure.h"

namespace bramblox {

struct StoredItem {
  // At most the bytes asked for; nothing when no item stands at the name or
  // it cannot be read.
  std::optional<std::vector<std::uint8_t>> bytes;
  // Why what stands at the name may not be replaced; nothing when it may, or
  // when nothing stands there.
  std::optional<SaveFailure> unwritable;
};

class RecordStorage {
 public:
  virtual ~RecordStorage() = default;

  // Never blocks, whatever stands at the name.
  virtual StoredItem Read(std::string_view name, std::size_t maxBytes) = 0;
  // Replaces the item whole, or leaves it as it was and says why. A new item
  // may be read by whoever may read the item `accessLike` (often the name
  // itself) where the storage has such rights.
  virtual std::optional<SaveFailure> Replace(std::string_view name, std::span<const std::uint8_t> bytes,
                                             std::string_view accessLike) = 0;
  // Gone, or never there.
  virtual void Remove(std::string_view name) = 0;
  // The lock that all running copies sharing the storage take around a
  // read, merge and replace of the item: waits up to `wait` for a copy that
  // holds it. One lock at a time; storage that has no locks takes it at once.
  virtual std::optional<SaveFailure> Lock(std::string_view name, std::chrono::milliseconds wait) = 0;
  virtual void Unlock() = 0;
};

// Holds the storage's lock for a scope.
class StorageLock {
 public:
  StorageLock(RecordStorage& storage, std::string_view name, std::chrono::milliseconds wait)
      : storage_(storage), failure_(storage.Lock(name, wait)) {}
  ~StorageLock() {
    if (!failure_) storage_.Unlock();
  }
  StorageLock(const StorageLock&) = delete;
  StorageLock& operator=(const StorageLock&) = delete;

  // Why the lock was not taken; nothing when it is held.
  const std::optional<SaveFailure>& failure() const { return failure_; }

 private:
  RecordStorage& storage_;
  std::optional<SaveFailure> failure_;
};

}  // namespace bramblox
