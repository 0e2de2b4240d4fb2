/*
 * Maps each cause of a failed save to fixed words; they are string literals, so the returned view
 * stays valid for the whole run.
 */
#include "core/records/save_failure.h"

namespace bramblox {

std::string_view SaveFailureReason(SaveCause cause) {
  switch (cause) {
    case SaveCause::NotAFile:
      return "not a regular file";
    case SaveCause::ReadOnly:
      return "file is read-only";
    case SaveCause::NoAccess:
      return "permission denied";
    case SaveCause::DiskFull:
      return "no space left on device";
    case SaveCause::FileTooLarge:
      return "file size limit exceeded";
    case SaveCause::Locked:
      return "locked by another copy";
    case SaveCause::LinkAtName:
      return "a link stands at the file's name";
    case SaveCause::LinkAtLock:
      return "a link stands at the lock's name";
    case SaveCause::NoFolder:
      return "no such folder";
    // Leaves the switch for the final return, which also serves a value outside the enumerators.
    case SaveCause::IoError:
      break;
  }
  return "input/output error";
}

}  // namespace bramblox
