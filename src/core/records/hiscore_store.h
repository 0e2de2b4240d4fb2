#pragma once
// The high-score table kept in its storage as the item Hiscores.dat. The
// store reads it, and saves it under the lock that running copies share:
// merged with what another copy saved meanwhile, a file that did not load
// kept as Hiscores.dat.damaged first, and replaced whole or not at all.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/records/hiscore_table.h"
#include "core/records/record_storage.h"
#include "core/records/save_failure.h"

namespace bramblox {

inline constexpr std::string_view kHiscoreItem = "Hiscores.dat";
inline constexpr std::string_view kDamagedHiscoreItem = "Hiscores.dat.damaged";

// How long a save waits for another running copy that is saving.
inline constexpr std::chrono::milliseconds kHiscoreLockWait{5000};

// What offering a result came to.
struct AddHiscoreResult {
  // The rank reached; 0 when the result did not enter or the name dialog was
  // cancelled.
  int rank = 0;
  // Why the table could not be saved, when it could not. The new entry stays
  // in the table in memory all the same.
  std::optional<SaveFailure> unsaved;
};

class HiscoreStore {
 public:
  explicit HiscoreStore(std::shared_ptr<RecordStorage> storage);

  HiscoreTable& Table() { return table_; }
  const HiscoreTable& Table() const { return table_; }

  // Reads the stored table into slots 1 to 10. One that is missing, cannot
  // be read and written, is short or fails its checksum leaves them empty.
  void Load();
  // Records a tournament result under the record holder's name, made at the
  // time given, and saves the table.
  //
  // When the storage no longer holds what this store last read or wrote
  // there (another copy saved meanwhile), the table is read again and the
  // new entry ranked into it, so no copy overwrites another's records; the
  // rank returned is the one reached there.
  AddHiscoreResult Record(std::int32_t points, std::uint16_t moves, std::uint8_t game, std::string_view name,
                          const THiscStamp& stamp);

  // How long a save waits for another copy that holds the lock.
  void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

 private:
  std::optional<SaveFailure> Save(int& reached);

  std::shared_ptr<RecordStorage> storage_;
  HiscoreTable table_;
  std::chrono::milliseconds lockWait_ = kHiscoreLockWait;
  // The first 588 bytes of the item when this store last read or wrote it;
  // nothing when there was no readable item. Unknown until the first load.
  bool seen_ = false;
  std::optional<std::vector<std::uint8_t>> seenBytes_;
};

}  // namespace bramblox
