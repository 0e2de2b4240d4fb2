#include "core/records/hiscore_store.h"

#include <utility>

#include "core/records/hiscore_codec.h"
#include "core/records/system_info.h"

namespace bramblox {

namespace {

// Written into the header for information; never read back.
THiscHeader HeaderOfThisSystem() {
  const SystemInfo s = ReadSystemInfo();
  return {s.PlatformId, s.OsMajor, s.OsMinor, s.OsBuild, s.CpuType, s.CpuLevel, s.CpuRevision, 0, {0, 0}};
}

}  // namespace

HiscoreStore::HiscoreStore(std::shared_ptr<RecordStorage> storage) : storage_(std::move(storage)) {}

void HiscoreStore::Load() {
  StoredItem item = storage_->Read(kHiscoreItem, kHiscoreFileBytes);
  // The game has always opened its table for reading and writing.
  if (item.unwritable) item.bytes.reset();
  seen_ = true;
  seenBytes_ = item.bytes;
  DecodeHiscoreFile(item.bytes, table_);
}

AddHiscoreResult HiscoreStore::Record(std::int32_t points, std::uint16_t moves, std::uint8_t game,
                                      std::string_view name, const THiscStamp& stamp) {
  int reached = table_.Enter(points, moves, game, name, stamp);
  if (reached == 0) return {};
  AddHiscoreResult result;
  result.unsaved = Save(reached);
  result.rank = reached;
  return result;
}

// Saves the table with the new entry at rank `reached`, under the lock. When
// another copy changed the item since this store saw it, the table becomes
// what the item holds and the entry is ranked into it; `reached` follows. A
// failed save leaves the entry in the table.
std::optional<SaveFailure> HiscoreStore::Save(int& reached) {
  const StorageLock lock(*storage_, kHiscoreItem, lockWait_);
  if (lock.failure()) return lock.failure();

  // All of an item that did not load is kept; this much is plenty for a
  // table of 588 bytes.
  constexpr std::size_t kMostKeptBytes = std::size_t{1} << 20;
  const StoredItem onDisk = storage_->Read(kHiscoreItem, kMostKeptBytes);
  if (onDisk.unwritable) return onDisk.unwritable;  // it keeps its table
  std::optional<std::vector<std::uint8_t>> head = onDisk.bytes;
  if (head && head->size() > kHiscoreFileBytes) head->resize(kHiscoreFileBytes);

  if (seen_ && head != seenBytes_) {
    const THiscEntry entry = table_.Slot(reached);
    DecodeHiscoreFile(head, table_);
    seenBytes_ = head;
    reached = table_.EnterMade(entry);
    if (reached == 0) return std::nullopt;  // the stored table holds ten better results
  }

  // Nothing is destroyed silently: an item that did not load is kept first.
  if (onDisk.bytes && !onDisk.bytes->empty() && !HiscoreFileLoads(*head)) {
    if (auto failure = storage_->Replace(kDamagedHiscoreItem, *onDisk.bytes, kHiscoreItem)) return failure;
  }

  const auto bytes = EncodeHiscoreFile(table_, HeaderOfThisSystem());
  if (auto failure = storage_->Replace(kHiscoreItem, bytes, kHiscoreItem)) return failure;
  seen_ = true;
  seenBytes_.emplace(bytes.begin(), bytes.end());
  return std::nullopt;
}

}  // namespace bramblox
