#pragma once
// Reading and safely replacing the high-score file.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "core/records/durable_file.h"
#include "core/records/save_failure.h"

namespace bramblox {

// At most maxBytes from the start of the file. Nothing when it is not a
// regular file that opens for reading and writing (missing, read-only, a
// directory, a device or pipe behind a symlink), or when a link at its name
// belongs to another user (durable::LinksTrusted); never blocks.
std::optional<std::vector<std::uint8_t>> ReadHiscoreFile(const std::filesystem::path& file, std::size_t maxBytes);

// What a save came to; true when it went through.
struct SaveResult {
  std::optional<SaveFailure> failure;
  explicit operator bool() const { return !failure; }
};

// How long a save waits for another running copy that is saving.
inline constexpr std::chrono::milliseconds kHiscoreLockWait{5000};

// One save of the high-score file, from finding where it goes to the rename.
// For its life it holds the lock that running copies share (FILE.lock beside
// the file, removed at the end); it starts by clearing the temporary files
// (FILE.<digits>.tmp) that an earlier save left when its process died.
//
// The bytes go to the file, or to the file a symlink at its name points at
// when the link is the user's or root's. A file that exists but cannot be
// written, or is no regular file, is left alone, as is a symlink that points
// nowhere or belongs to another user: the save fails at once.
class HiscoreFileSave {
 public:
  explicit HiscoreFileSave(const std::filesystem::path& file, std::chrono::milliseconds lockWait = kHiscoreLockWait,
                           durable::Durability durability = durable::Durability::Flushed);

  // Why nothing can be saved; nothing when the save can go on.
  const std::optional<SaveFailure>& failure() const { return failure_; }
  // The file where the save goes, as it is now: at most maxBytes, nothing
  // when there is no file (as ReadHiscoreFile).
  std::optional<std::vector<std::uint8_t>> Read(std::size_t maxBytes) const;
  // Keeps the bytes as FILE.damaged beside the file, replacing an older one.
  SaveResult KeepDamaged(std::span<const std::uint8_t> bytes) const;
  // Writes the bytes to a new file beside the file, created exclusively with
  // the file's permissions and flushed to the disk, and renames it over the
  // file, so a failure half way (disk full, crash, power loss) never loses
  // the stored table. On failure the file stays as it was and the new file
  // is removed.
  SaveResult Replace(std::span<const std::uint8_t> bytes) const;

 private:
  SaveResult ReplaceAt(const std::filesystem::path& at, std::span<const std::uint8_t> bytes) const;

  std::filesystem::path target_;
  std::optional<std::filesystem::perms> permissions_;  // those of the file replaced, if it exists
  std::optional<SaveFailure> failure_;
  durable::Durability durability_;
  durable::FileLock lock_;
};

// One whole save of the bytes: HiscoreFileSave, then Replace.
SaveResult ReplaceHiscoreFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace bramblox
