#pragma once
// Why the high-score table could not be saved, as a value; the engine's
// user is told it in a few English words, the player by the window.

#include <cstdint>
#include <string_view>

namespace bramblox {

enum class SaveCause : std::uint8_t {
  NotAFile,      // a directory, device, pipe or link to nowhere stands at the file's name
  ReadOnly,      // the file may not be written
  NoAccess,      // the directory may not be written, or the disk is read-only
  DiskFull,      // no space or quota left
  FileTooLarge,  // the process's file size limit
  Locked,        // another running copy kept the table locked
  ForeignLink,   // a link at the file's (or its lock's) name belongs to another user
  IoError,       // an input/output error, or anything else
};

struct SaveFailure {
  SaveCause cause = SaveCause::IoError;
  int systemError = 0;  // errno, or GetLastError on Windows; 0 when none applies
};

// A few lowercase English words, for the engine's `? records not saved: REASON`.
std::string_view SaveFailureReason(SaveCause cause);

}  // namespace bramblox
