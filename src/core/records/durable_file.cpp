// The only code of the records that calls the system's file interface
// directly: POSIX, or Windows.

#include "core/records/durable_file.h"

#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace bramblox::durable {

namespace fs = std::filesystem;

namespace {

constexpr auto kLockPoll = std::chrono::milliseconds(10);

#if defined(_WIN32)

SaveFailure FailureOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return {SaveCause::NoAccess, static_cast<int>(error)};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return {SaveCause::DiskFull, static_cast<int>(error)};
    case ERROR_FILE_TOO_LARGE:
      return {SaveCause::FileTooLarge, static_cast<int>(error)};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return {SaveCause::Locked, static_cast<int>(error)};
    case ERROR_DIRECTORY:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_CANT_RESOLVE_FILENAME:
      return {SaveCause::NotAFile, static_cast<int>(error)};
    default:
      return {SaveCause::IoError, static_cast<int>(error)};
  }
}

bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes = bytes.subspan(written);
  }
  return true;
}

#else

SaveFailure FailureOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return {SaveCause::NoAccess, error};
    case ENOSPC:
#if defined(EDQUOT)
    case EDQUOT:
#endif
      return {SaveCause::DiskFull, error};
    case EFBIG:
      return {SaveCause::FileTooLarge, error};
    case EISDIR:
    case ELOOP:
    case ENOTDIR:
    case ENXIO:
      return {SaveCause::NotAFile, error};
    default:
      return {SaveCause::IoError, error};
  }
}

// As many links in a chain as the kernel follows; beyond, opening fails.
constexpr int kMostLinkHops = 40;

// Short writes go on from where they stopped; one cut short by the file size
// limit then fails with EFBIG.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes a rename in the directory survive a power loss. File systems that
// cannot sync a directory say so, and there is nothing more to do.
std::optional<SaveFailure> SyncDirectory(const fs::path& directory) {
  const fs::path name = directory.empty() ? fs::path(".") : directory;
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<SaveFailure> failure;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EBADF) failure = FailureOf(errno);
  ::close(fd);
  return failure;
}

#endif

}  // namespace

#if defined(_WIN32)

void IgnoreFileSizeSignal() {}

bool LinksTrusted(const fs::path&) { return true; }

NewFile WriteNewFile(const fs::path& file, std::span<const std::uint8_t> bytes, std::optional<fs::perms>,
                     Durability durability) {
  // CREATE_NEW fails on any name that exists, a link included. The file
  // inherits the directory's access rights, as every new file there does.
  const HANDLE handle =
      CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return {FailureOf(error), error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS};
  }
  bool ok = WriteAll(handle, bytes) && (durability == Durability::Unflushed || FlushFileBuffers(handle));
  const DWORD error = ok ? 0 : GetLastError();
  if (!CloseHandle(handle) && ok) return {FailureOf(GetLastError()), false};
  if (ok) return {};
  DeleteFileW(file.c_str());
  return {FailureOf(error), false};
}

std::optional<SaveFailure> RenameOver(const fs::path& from, const fs::path& to, Durability durability) {
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durability == Durability::Flushed ? MOVEFILE_WRITE_THROUGH : 0);
  if (MoveFileExW(from.c_str(), to.c_str(), flags)) return std::nullopt;
  return FailureOf(GetLastError());
}

std::optional<SaveFailure> FileLock::Acquire(const fs::path& lockFile, std::chrono::milliseconds wait) {
  Release();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // Opened unshared, the file is the lock; the system closes it when its
    // holder ends, and closing deletes it.
    const HANDLE handle = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      handle_ = handle;
      file_ = lockFile;
      return std::nullopt;
    }
    const DWORD error = GetLastError();
    // Held by another copy, or being deleted as that copy lets go.
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
    if (!held || std::chrono::steady_clock::now() >= deadline) return FailureOf(error);
    std::this_thread::sleep_for(kLockPoll);
  }
}

void FileLock::Release() {
  if (handle_ == nullptr) return;
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

#else

void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool LinksTrusted(const fs::path& name) {
  const uid_t self = ::geteuid();
  fs::path at = name;
  for (int hop = 0; hop < kMostLinkHops; ++hop) {
    struct stat link {};
    if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
    if (link.st_uid != self && link.st_uid != 0) return false;
    std::error_code error;
    const fs::path next = fs::read_symlink(at, error);
    if (error) return true;  // gone meanwhile: nothing is followed
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return true;  // a loop, which no open follows to its end
}

NewFile WriteNewFile(const fs::path& file, std::span<const std::uint8_t> bytes, std::optional<fs::perms> permissions,
                     Durability durability) {
  IgnoreFileSizeSignal();
  const mode_t mode = permissions ? static_cast<mode_t>(*permissions & fs::perms::mask) : 0666;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return {FailureOf(errno), errno == EEXIST};
  // The umask may have taken bits away; the file gets exactly the ones asked
  // for before it holds anything.
  if (permissions) ::fchmod(fd, mode);
  const bool ok = WriteAll(fd, bytes) && (durability == Durability::Unflushed || ::fsync(fd) == 0);
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (ok && closed) return {};
  const SaveFailure failure = FailureOf(ok ? errno : error);
  ::unlink(file.c_str());
  return {failure, false};
}

std::optional<SaveFailure> RenameOver(const fs::path& from, const fs::path& to, Durability durability) {
  if (::rename(from.c_str(), to.c_str()) != 0) return FailureOf(errno);
  if (durability == Durability::Unflushed) return std::nullopt;
  return SyncDirectory(to.parent_path());
}

std::optional<SaveFailure> FileLock::Acquire(const fs::path& lockFile, std::chrono::milliseconds wait) {
  Release();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EINTR) continue;
    if (fd < 0) {
      const int error = errno;
      if (error == ELOOP && !LinksTrusted(lockFile)) return SaveFailure{SaveCause::ForeignLink, error};
      return FailureOf(error);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before us removes the file as it lets go; the lock counts
      // only on the file that still stands at the name.
      struct stat held {
      }, named{};
      if (::fstat(fd, &held) == 0 && ::lstat(lockFile.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
          held.st_ino == named.st_ino) {
        fd_ = fd;
        file_ = lockFile;
        return std::nullopt;
      }
      ::close(fd);
      continue;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK || error == EINTR) {
      if (std::chrono::steady_clock::now() >= deadline) return SaveFailure{SaveCause::Locked, error};
      std::this_thread::sleep_for(kLockPoll);
      continue;
    }
    if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) {
      ::unlink(lockFile.c_str());  // no locks on this file system: save as before, unlocked
      return std::nullopt;
    }
    return FailureOf(error);
  }
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::unlink(file_.c_str());
  ::close(fd_);
  fd_ = -1;
}

#endif

}  // namespace bramblox::durable
