#include "core/records/hiscore_file.h"

#include <chrono>
#include <fstream>
#include <string>

namespace bramblox {

namespace fs = std::filesystem;

namespace {

// Opens an existing file for reading and writing without creating or
// truncating it, the way the game has always opened its table.
bool OpensForUpdate(const fs::path& file, std::fstream& stream) {
  stream.open(file, std::ios::in | std::ios::out | std::ios::binary);
  return stream.is_open();
}

// A name beside the file that no other save is using at the same moment.
fs::path TemporaryBeside(const fs::path& file) {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string suffix = ".";
  suffix += std::to_string(static_cast<unsigned long long>(ticks));
  suffix += ".tmp";
  fs::path temporary = file;
  temporary += suffix;
  return temporary;
}

bool WriteNewFile(const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::ofstream out(file, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadHiscoreFile(const fs::path& file, std::size_t maxBytes) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;  // a pipe or device could block or never end
  std::fstream in;
  if (!OpensForUpdate(file, in)) return std::nullopt;
  std::vector<std::uint8_t> bytes(maxBytes);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(maxBytes));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool ReplaceHiscoreFile(const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::error_code error;
  fs::path target = file;
  const fs::file_status status = fs::status(file, error);
  if (fs::is_symlink(fs::symlink_status(file, error)) && !fs::exists(status)) return false;  // points nowhere
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) return false;
    std::fstream probe;
    if (!OpensForUpdate(file, probe)) return false;  // read-only or locked: it keeps its table
    probe.close();
    target = fs::canonical(file, error);
    if (error) return false;
  }

  const fs::path temporary = TemporaryBeside(target);
  if (WriteNewFile(temporary, bytes)) {
    if (fs::exists(status)) fs::permissions(temporary, status.permissions(), error);
    fs::rename(temporary, target, error);
    if (!error) return true;
  }
  fs::remove(temporary, error);
  return false;
}

}  // namespace bramblox
