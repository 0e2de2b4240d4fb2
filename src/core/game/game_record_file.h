#pragma once
// Game records on the disk: read bounded, written as safely as the
// high-score file (a new file beside it, flushed, renamed over it).

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/game/game_record.h"
#include "core/records/save_failure.h"

namespace bramblox {

// The record in the file; a file that is no regular file, or is over
// kMostRecordBytes, is not read.
ParsedRecord ReadGameRecordFile(const std::filesystem::path& file);

// Writes the text to a new file beside the file and renames it over it; on
// failure the file stays as it was and nothing is left beside it. Only a
// regular file that may be written, or a new name, is written over: a pipe,
// a device, a directory or a link at the name is left alone.
std::optional<SaveFailure> SaveGameRecordFile(const std::filesystem::path& file, std::string_view text);

}  // namespace bramblox
