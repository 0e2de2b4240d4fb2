#pragma once
// Why something could not be kept (the high-score table, a saved game, the
// kept tournament), as a value; the engine's user is told it in a few
// English words, the player by the window.

#include <cstdint>
#include <string_view>

namespace bramblox {

enum class SaveCause : std::uint8_t {
  NotAFile,      // a directory, device or pipe stands at the file's name
  ReadOnly,      // the file may not be written
  NoAccess,      // the folder may not be written, or the disk is read-only
  DiskFull,      // no space or quota left
  FileTooLarge,  // the process's file size limit
  Locked,        // another running copy kept the table locked
  LinkAtName,    // a symbolic link stands at the file's name; it is never followed
  LinkAtLock,    // a symbolic link stands at the lock file's name; it is never followed
  NoFolder,      // the folder the file goes in does not exist
  IoError,       // an input/output error, or anything else
};

struct SaveFailure {
  SaveCause cause = SaveCause::IoError;
  int systemError = 0;  // errno; 0 when none applies
  bool operator==(const SaveFailure&) const = default;
};

// A few lowercase English words, for the engine's `? records not saved: REASON`.
std::string_view SaveFailureReason(SaveCause cause);

}  // namespace bramblox
