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
    case SaveCause::ForeignLink:
      return "link owned by another user";
    case SaveCause::IoError:
      break;
  }
  return "input/output error";
}

}  // namespace bramblox
