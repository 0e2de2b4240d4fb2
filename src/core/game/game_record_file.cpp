/*
 * Joins ParseGameRecord and the disk, refusing an oversized file before its text is parsed.
 */
#include "core/game/game_record_file.h"

#include <span>
#include <string>
#include <vector>

#include "core/records/durable_folder.h"

namespace bramblox {

namespace fs = std::filesystem;

ParsedRecord ReadGameRecordFile(const fs::path& file) {
  // One byte past the limit is asked for, so that a longer file shows by its size, while one of
  // exactly 4194304 bytes passes.
  const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(file, kMostRecordBytes + 1);
  if (!bytes) return {std::nullopt, RecordFault::Unreadable};
  if (bytes->size() > kMostRecordBytes) return {std::nullopt, RecordFault::TooLarge};
  return ParseGameRecord(std::string(bytes->begin(), bytes->end()));
}

std::optional<SaveFailure> SaveGameRecordFile(const fs::path& file, std::string_view text) {
  return ReplaceFile(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace bramblox
