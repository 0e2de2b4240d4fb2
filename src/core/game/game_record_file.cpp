#include "core/game/game_record_file.h"

#include <chrono>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "core/records/durable_file.h"

namespace bramblox {

namespace fs = std::filesystem;

ParsedRecord ReadGameRecordFile(const fs::path& file) {
  std::error_code error;
  // A pipe or device at the name would block or never end.
  if (!fs::is_regular_file(file, error)) return {std::nullopt, RecordFault::Unreadable};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, RecordFault::Unreadable};
  std::string text(kMostRecordBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return {std::nullopt, RecordFault::Unreadable};
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMostRecordBytes) return {std::nullopt, RecordFault::TooLarge};
  return ParseGameRecord(text);
}

std::optional<SaveFailure> SaveGameRecordFile(const fs::path& file, std::string_view text) {
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  for (int attempt = 0; attempt < 100; ++attempt) {
    // FILE.<ticks>.tmp: no other save uses the name at the same moment.
    std::string suffix = ".";
    suffix +=
        std::to_string(static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    suffix += ".tmp";
    fs::path temporary = file;
    temporary += suffix;
    const durable::NewFile written = durable::WriteNewFile(temporary, bytes, std::nullopt);
    if (written.nameTaken) continue;
    if (written.failure) return written.failure;
    if (auto failure = durable::RenameOver(temporary, file)) {
      std::error_code error;
      fs::remove(temporary, error);
      return failure;
    }
    return std::nullopt;
  }
  return SaveFailure{SaveCause::IoError, 0};
}

}  // namespace bramblox
