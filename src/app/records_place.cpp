#include "records_place.h"

#include <QDir>
#include <QStandardPaths>

namespace bramblox {

std::filesystem::path RecordsDirectory(RecordsPlace place) {
  if (place == RecordsPlace::CurrentDirectory) return {};
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (directory.isEmpty()) return {};
  // A directory that cannot be made is still the place: saving there fails
  // as any failed save does, quietly, and the home stays clean.
  QDir().mkpath(directory);
  return std::filesystem::path(directory.toStdU16String());
}

}  // namespace bramblox
