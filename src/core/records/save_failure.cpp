#include "core/records/save_failure.h"

namespace bramblox {

std::string_view SaveFailureReason(SaveCause cause) {
  switch (cause) {
    case SaveCause::NotAFile: return "not a regular file";
    case SaveCause::ReadOnly: return "file is read-only";
    case SaveCause::NoAccess: return "permission denied";
    case SaveCause::DiskFull: return "no space left on device";
    case SaveCause::FileTooLarge: return "file size limit exceeded";
    case SaveCause::Locked: return "locked by another copy";
    case SaveCause::ForeignLink: return "link owned by another user";
    case SaveCause::IoError: break;
  }
  return "input/output error";
}

std::string SaveFailureMessage(SaveCause cause) {
  std::string reason;
  switch (cause) {
    case SaveCause::NotAFile: reason = "на месте файла Hiscores.dat находится не файл"; break;
    case SaveCause::ReadOnly: reason = "файл Hiscores.dat открыт только для чтения"; break;
    case SaveCause::NoAccess: reason = "нет права записи в папку игры"; break;
    case SaveCause::DiskFull: reason = "на диске нет места"; break;
    case SaveCause::FileTooLarge: reason = "превышен допустимый размер файла"; break;
    case SaveCause::Locked: reason = "файл занят другой запущенной копией игры"; break;
    case SaveCause::ForeignLink: reason = "на месте файла Hiscores.dat находится ссылка другого пользователя"; break;
    case SaveCause::IoError: reason = "ошибка ввода-вывода"; break;
  }
  return "Таблицу рекордов не удалось сохранить: " + reason + ".";
}

}  // namespace bramblox
