// The only code of the core that calls the system's file interface: POSIX.

#include "core/records/durable_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace bramblox {

namespace fs = std::filesystem;

namespace {

constexpr auto kLockPoll = std::chrono::milliseconds(10);
constexpr int kMostTemporaryNames = 100;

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
    case ENXIO:
      return {SaveCause::NotAFile, error};
    case ELOOP:
      return {SaveCause::LinkAtName, error};
    default:
      return {SaveCause::IoError, error};
  }
}

// Closes the descriptor it holds when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// An item is one plain name inside the folder, never a path.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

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

// Piece by piece: a table of 588 bytes costs no buffer of maxBytes.
std::optional<std::vector<std::uint8_t>> ReadAll(int fd, std::size_t maxBytes) {
  constexpr std::size_t kPiece = 4096;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < maxBytes) {
    const std::size_t at = bytes.size();
    bytes.resize(at + std::min(kPiece, maxBytes - at));
    const ssize_t got = ::read(fd, bytes.data() + at, bytes.size() - at);
    if (got < 0 && errno == EINTR) {
      bytes.resize(at);
      continue;
    }
    if (got < 0) return std::nullopt;
    bytes.resize(at + static_cast<std::size_t>(got));
    if (got == 0) break;
  }
  return bytes;
}

// Opens what stands at the name for reading and writing, never following a
// link, never blocking on a pipe or a device, never opening one at all when
// it stands there already.
int OpenRegular(int folder, const char* name, int access) {
  struct stat named {};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  if (S_ISLNK(named.st_mode)) {
    errno = ELOOP;
    return -1;
  }
  if (!S_ISREG(named.st_mode)) {
    errno = ENXIO;
    return -1;
  }
  const int fd = ::openat(folder, name, access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {  // swapped meanwhile
    ::close(fd);
    errno = ENXIO;
    return -1;
  }
  return fd;
}

bool IsReadOnlyError(int error) { return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY; }

// NAME<anything>.<digits>.tmp: a temporary file of a save of an item whose
// name starts with NAME.
bool IsTemporaryOf(std::string_view name, std::string_view entry) {
  constexpr std::string_view kTail = ".tmp";
  if (entry.size() <= name.size() + kTail.size() || entry.substr(0, name.size()) != name ||
      entry.substr(entry.size() - kTail.size()) != kTail) {
    return false;
  }
  const std::string_view rest = entry.substr(name.size(), entry.size() - name.size() - kTail.size());
  const std::size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == rest.size()) return false;
  return std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(dot + 1), rest.end(),
                     [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Temporary files that a save left behind when its process died. Only the
// holder of the lock writes one, so none is in use now.
void ClearStrayTemporaries(int folder, std::string_view name) {
  const int listing = ::dup(folder);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return;
  }
  ::rewinddir(entries);
  std::vector<std::string> strays;
  while (const dirent* entry = ::readdir(entries)) {
    if (IsTemporaryOf(name, entry->d_name)) strays.emplace_back(entry->d_name);
  }
  ::closedir(entries);
  for (const std::string& stray : strays) {
    struct stat st {};
    if (::fstatat(folder, stray.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode)) {
      ::unlinkat(folder, stray.c_str(), 0);
    }
  }
}

std::string TemporaryName(std::string_view name) {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string temporary(name);
  temporary += '.';
  temporary += std::to_string(static_cast<unsigned long long>(ticks));
  temporary += ".tmp";
  return temporary;
}

}  // namespace

struct DurableFolder::Opened {
  Opened(int descriptor, bool owns, std::optional<SaveFailure> why) : fd(descriptor), owned(owns), failure(why) {}
  ~Opened() {
    if (owned && fd >= 0) ::close(fd);
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;

  int fd;
  bool owned;
  std::optional<SaveFailure> failure;
};

DurableFolder::DurableFolder(fs::path folder, Durability durability)
    : folder_(std::move(folder)), durability_(durability) {}

DurableFolder::~DurableFolder() { Unlock(); }

DurableFolder::Opened DurableFolder::OpenFolder() const {
  if (heldFolder_ >= 0) return {heldFolder_, false, std::nullopt};
  const fs::path name = folder_.empty() ? fs::path(".") : folder_;
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) return {fd, true, std::nullopt};
  const int error = errno;
  if (error == ENOENT || error == ENOTDIR) return {-1, false, SaveFailure{SaveCause::NoFolder, error}};
  return {-1, false, FailureOf(error)};
}

StoredItem DurableFolder::Read(std::string_view name, std::size_t maxBytes) {
  if (!IsPlainName(name)) return {std::nullopt, SaveFailure{SaveCause::NotAFile, 0}};
  const Opened folder = OpenFolder();
  if (folder.failure) return {std::nullopt, folder.failure};
  const std::string item(name);
  std::optional<SaveFailure> unwritable;
  int fd = OpenRegular(folder.fd, item.c_str(), O_RDWR);
  if (fd < 0 && IsReadOnlyError(errno)) {
    unwritable = SaveFailure{SaveCause::ReadOnly, errno};
    fd = OpenRegular(folder.fd, item.c_str(), O_RDONLY);
  }
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return {std::nullopt, unwritable ? unwritable : FailureOf(errno)};
  }
  const Descriptor opened(fd);
  return {ReadAll(fd, maxBytes), unwritable};
}

std::optional<SaveFailure> DurableFolder::Replace(std::string_view name, std::span<const std::uint8_t> bytes,
                                                  std::string_view accessLike) {
  IgnoreFileSizeSignal();
  if (!IsPlainName(name) || !IsPlainName(accessLike)) return SaveFailure{SaveCause::NotAFile, 0};
  const Opened folder = OpenFolder();
  if (folder.failure) return folder.failure;
  const std::string item(name);

  // What stands at the name is written over only when it is a regular file
  // that may be written; a link is replaced by the rename, never followed.
  const int existing = OpenRegular(folder.fd, item.c_str(), O_RDWR);
  if (existing < 0 && errno != ENOENT) {
    return IsReadOnlyError(errno) ? SaveFailure{SaveCause::ReadOnly, errno} : FailureOf(errno);
  }
  std::optional<mode_t> mode;
  if (existing >= 0) {
    const Descriptor opened(existing);
    struct stat st {};
    if (accessLike == name && ::fstat(existing, &st) == 0) mode = st.st_mode & 0777;
  }
  if (accessLike != name) {
    struct stat st {};
    if (::fstatat(folder.fd, std::string(accessLike).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      mode = st.st_mode & 0777;
  }

  for (int attempt = 0; attempt < kMostTemporaryNames; ++attempt) {
    const std::string temporary = TemporaryName(name);
    const int fd = ::openat(folder.fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            mode ? *mode : mode_t{0666});
    if (fd < 0 && errno == EEXIST) continue;  // another copy's stray, or a planted link: a new name
    if (fd < 0) return FailureOf(errno);
    // The umask may have taken bits away; the file gets exactly the ones of
    // the file it replaces before it holds anything.
    if (mode) ::fchmod(fd, *mode);
    const bool written = WriteAll(fd, bytes) && (durability_ == Durability::Unflushed || ::fsync(fd) == 0);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
      const SaveFailure failure = FailureOf(written ? errno : writeError);
      ::unlinkat(folder.fd, temporary.c_str(), 0);
      return failure;
    }
    if (::renameat(folder.fd, temporary.c_str(), folder.fd, item.c_str()) != 0) {
      const SaveFailure failure = FailureOf(errno);
      ::unlinkat(folder.fd, temporary.c_str(), 0);
      return failure;
    }
    // Makes the rename survive a power loss. File systems that cannot sync
    // a directory say so, and there is nothing more to do.
    if (durability_ == Durability::Flushed && ::fsync(folder.fd) != 0 && errno != EINVAL && errno != ENOTSUP &&
        errno != EBADF) {
      return FailureOf(errno);
    }
    return std::nullopt;
  }
  return SaveFailure{SaveCause::IoError, 0};
}

void DurableFolder::Remove(std::string_view name) {
  if (!IsPlainName(name)) return;
  const Opened folder = OpenFolder();
  if (!folder.failure) ::unlinkat(folder.fd, std::string(name).c_str(), 0);
}

std::optional<SaveFailure> DurableFolder::Lock(std::string_view name, std::chrono::milliseconds wait) {
  Unlock();
  if (!IsPlainName(name)) return SaveFailure{SaveCause::NotAFile, 0};
  Opened folder = OpenFolder();
  if (folder.failure) return folder.failure;
  const std::string lock = std::string(name) + ".lock";
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const int fd =
        ::openat(folder.fd, lock.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EINTR) continue;
    if (fd < 0) {
      const int error = errno;
      struct stat named {};
      if (::fstatat(folder.fd, lock.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(named.st_mode))
        return SaveFailure{SaveCause::LinkAtLock, error};
      return FailureOf(error);
    }
    struct stat held {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      ::close(fd);
      return SaveFailure{SaveCause::NotAFile, 0};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before us removes the file as it lets go; the lock counts
      // only on the file that still stands at the name.
      struct stat named {};
      if (::fstatat(folder.fd, lock.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == named.st_dev &&
          held.st_ino == named.st_ino) {
        heldFolder_ = folder.fd;
        folder.owned = false;
        lockFile_ = fd;
        lockName_ = lock;
        ClearStrayTemporaries(heldFolder_, name);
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
      // No locks on this file system: saved as before, unlocked.
      ::unlinkat(folder.fd, lock.c_str(), 0);
      heldFolder_ = folder.fd;
      folder.owned = false;
      return std::nullopt;
    }
    return FailureOf(error);
  }
}

void DurableFolder::Unlock() {
  if (lockFile_ >= 0) {
    ::unlinkat(heldFolder_, lockName_.c_str(), 0);
    ::close(lockFile_);
    lockFile_ = -1;
  }
  if (heldFolder_ >= 0) {
    ::close(heldFolder_);
    heldFolder_ = -1;
  }
}

std::optional<SaveFailure> ReplaceFile(const fs::path& file, std::span<const std::uint8_t> bytes) {
  const std::string name = file.filename().string();
  DurableFolder folder(file.parent_path());
  return folder.Replace(name, bytes, name);
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const fs::path& file, std::size_t maxBytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const Descriptor opened(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;  // a pipe or device could never end
  return ReadAll(fd, maxBytes);
}

void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace bramblox
