#pragma once
// Reading and safely replacing the high-score file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace bramblox {

// At most maxBytes from the start of the file. Nothing when it is not a
// regular file that opens for reading and writing (missing, read-only, a
// directory, a device or pipe behind a symlink); never blocks.
std::optional<std::vector<std::uint8_t>> ReadHiscoreFile(const std::filesystem::path& file, std::size_t maxBytes);

// Writes the bytes to a new file beside it and renames that over the file,
// so a failure half way (disk full, crash) never loses the stored table. On
// failure the file stays as it was, the new file is removed and false comes
// back. A file that exists but cannot be written, or is no regular file, is
// left alone, as is a symlink that points nowhere; a symlink to the file
// keeps pointing at it.
bool ReplaceHiscoreFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace bramblox
