#pragma once
// The file system calls a safe save needs beyond the standard library:
// creating a file exclusively with its final permissions, flushing it and its
// directory to the disk, a lock shared by all running copies, and the owners
// of links. POSIX, with a Windows branch; the only code of the records that
// calls the system's file interface directly.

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

// Whether a save waits until its bytes and its rename are on the disk. The
// game always does; a run that throws its files away (a fuzzer's) may skip
// the flushes, which cost far more than the rest of a save.
enum class Durability : std::uint8_t { Flushed, Unflushed };

// Whether the links at the name may be followed: each link of the chain that
// starts there belongs to this user or to root, as the kernel's protected
// links rule asks of links in shared sticky folders (applied everywhere here,
// so that a planted link never decides where a save goes). True when the
// name is no link. Windows: creating a link takes privileges; always true.
bool LinksTrusted(const std::filesystem::path& name);

struct NewFile {
  std::optional<SaveFailure> failure;
  bool nameTaken = false;  // something already stands at the name; it is left alone
};

// Creates the file, which must not exist yet (a link at the name is not
// followed), with the given permission bits from the start (the umask's for a
// new file when none are given), writes all the bytes and (Flushed) flushes
// them to the disk before closing it. On failure nothing is left at the name.
NewFile WriteNewFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::optional<std::filesystem::perms> permissions, Durability durability = Durability::Flushed);

// Renames from over to in one step, then (Flushed) flushes the directory so
// that the rename survives a power loss.
std::optional<SaveFailure> RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                                      Durability durability = Durability::Flushed);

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
  // A link at the lock's name is never followed.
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
