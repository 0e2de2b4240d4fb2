#pragma once
// The file system calls a safe save needs beyond the standard library:
// creating a file exclusively with its final permissions, flushing it and its
// directory to the disk, and a lock shared by all running copies. POSIX, with
// a Windows branch; the only code of the records that calls the system's file
// interface directly.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "core/records/save_failure.h"

namespace bramblox::durable {

// Lets a write beyond the process's file size limit fail (EFBIG) instead of
// ending the process with SIGXFSZ. Leaves a handler of the program's own in
// place; does nothing where the signal does not exist.
void IgnoreFileSizeSignal();

struct NewFile {
  std::optional<SaveFailure> failure;
  bool nameTaken = false;  // something already stands at the name; it is left alone
};

// Creates the file, which must not exist yet (a link at the name is not
// followed), with the given permission bits from the start (the umask's for a
// new file when none are given), writes all the bytes and flushes them to the
// disk before closing it. On failure nothing is left at the name.
NewFile WriteNewFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::optional<std::filesystem::perms> permissions);

// Renames from over to in one step, then flushes the directory so that the
// rename survives a power loss.
std::optional<SaveFailure> RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// An exclusive advisory lock between running copies, held on a lock file
// beside the locked one. The system lets go of it when its holder ends, so a
// lock file left by a copy that died does not stop anyone: it is taken over.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock, creating the lock file, waiting up to `wait` for a copy
  // that holds it. Where the file system has no locks, goes on without one.
  std::optional<SaveFailure> Acquire(const std::filesystem::path& lockFile, std::chrono::milliseconds wait);
  // Removes the lock file and lets go of the lock.
  void Release();

 private:
  std::filesystem::path file_;
#if defined(_WIN32)
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace bramblox::durable
