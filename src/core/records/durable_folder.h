#pragma once
// The desktop's storage: each item a file in one folder, replaced durably (a
// new file beside it, flushed, renamed over it), locked against other running
// copies by a lock file beside it. Every name is opened once, relative to the
// folder opened once, and no link at a name is ever followed, so what is
// checked is what is written, whoever else writes in the folder. POSIX; the
// only code of the core that calls the system's file interface.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/record_storage.h"

namespace bramblox {

// Whether a save waits until its bytes and its rename are on the disk. The
// game always does; a run that throws its files away (a fuzzer's) may skip
// the flushes, which cost far more than the rest of a save.
enum class Durability : std::uint8_t { Flushed, Unflushed };

// Items are plain file names in the folder; the lock of item NAME is the
// file NAME.lock, removed when let go, and a replacement is written first as
// NAME.<digits>.tmp. The folder is opened when first needed, and held while
// the lock is; an empty folder is the current directory.
class DurableFolder final : public RecordStorage {
 public:
  explicit DurableFolder(std::filesystem::path folder, Durability durability = Durability::Flushed);
  ~DurableFolder() override;
  DurableFolder(const DurableFolder&) = delete;
  DurableFolder& operator=(const DurableFolder&) = delete;

  // The item must be a regular file that opens for reading and writing; a
  // file that may only be read gives its bytes, unwritable ReadOnly.
  StoredItem Read(std::string_view name, std::size_t maxBytes) override;
  // Writes only over a regular file that may be written, or a new name; a
  // replaced file's permission bits go to the new one, whatever the umask.
  std::optional<SaveFailure> Replace(std::string_view name, std::span<const std::uint8_t> bytes,
                                     std::string_view accessLike) override;
  void Remove(std::string_view name) override;
  // The lock file left by a copy that died does not stop anyone: the system
  // lets go of the lock with its holder. Taking the lock clears the
  // temporary files that a save of an item starting with the name left when
  // its process died. Where the file system has no locks, goes on without.
  std::optional<SaveFailure> Lock(std::string_view name, std::chrono::milliseconds wait) override;
  void Unlock() override;

 private:
  struct Opened;
  Opened OpenFolder() const;

  std::filesystem::path folder_;
  Durability durability_;
  int heldFolder_ = -1;  // while locked
  int lockFile_ = -1;
  std::string lockName_;
};

// A file anywhere, chosen by the player: replaced as an item of its folder.
std::optional<SaveFailure> ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// At most maxBytes of a regular file (links followed: the player chose it);
// nothing when it is no regular file or cannot be read. Never blocks.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// Lets a write beyond the process's file size limit fail (EFBIG) instead of
// ending the process with SIGXFSZ. Leaves a handler of the program's own in
// place.
void IgnoreFileSizeSignal();

}  // namespace bramblox
