#include "core/records/hiscore_file.h"

#include <algorithm>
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

fs::path Beside(const fs::path& file, std::string_view suffix) {
  fs::path name = file;
  name += std::string(suffix);
  return name;
}

// A name beside the file that no other save is using at the same moment:
// FILE.<ticks>.tmp.
fs::path TemporaryBeside(const fs::path& file) {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string suffix = ".";
  suffix += std::to_string(static_cast<unsigned long long>(ticks));
  suffix += ".tmp";
  return Beside(file, suffix);
}

bool IsTemporaryOf(const fs::path& file, const std::string& name) {
  std::string stem = file.filename().string();
  stem += '.';
  const std::string_view tail = ".tmp";
  if (name.size() <= stem.size() + tail.size() || name.compare(0, stem.size(), stem) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()),
                     name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                     [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Temporary files of our naming that a save left behind when its process
// died. Only the holder of the lock writes one, so none is in use now.
void ClearStrayTemporaries(const fs::path& file) {
  std::error_code error;
  const fs::path directory = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::vector<fs::path> strays;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (IsTemporaryOf(file, it->path().filename().string()) && !it->is_directory(error)) strays.push_back(it->path());
  }
  for (const fs::path& stray : strays) fs::remove(stray, error);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadHiscoreFile(const fs::path& file, std::size_t maxBytes) {
  if (!durable::LinksTrusted(file)) return std::nullopt;  // another user's link decides nothing we read
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;  // a pipe or device could block or never end
  std::fstream in;
  if (!OpensForUpdate(file, in)) return std::nullopt;
  // Piece by piece: a table of 588 bytes costs no buffer of maxBytes.
  constexpr std::size_t kPiece = 4096;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < maxBytes) {
    const std::size_t at = bytes.size();
    bytes.resize(at + std::min(kPiece, maxBytes - at));
    in.read(reinterpret_cast<char*>(bytes.data() + at), static_cast<std::streamsize>(bytes.size() - at));
    bytes.resize(at + static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  return bytes;
}

HiscoreFileSave::HiscoreFileSave(const fs::path& file, std::chrono::milliseconds lockWait,
                                 durable::Durability durability)
    : target_(file), durability_(durability) {
  if (!durable::LinksTrusted(file)) {
    failure_ = SaveFailure{SaveCause::ForeignLink, 0};
    return;
  }
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (fs::is_symlink(fs::symlink_status(file, error)) && !fs::exists(status)) {
    failure_ = SaveFailure{SaveCause::NotAFile, 0};  // points nowhere
    return;
  }
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) {
      failure_ = SaveFailure{SaveCause::NotAFile, 0};
      return;
    }
    std::fstream probe;
    if (!OpensForUpdate(file, probe)) {
      failure_ = SaveFailure{SaveCause::ReadOnly, 0};  // it keeps its table
      return;
    }
    probe.close();
    target_ = fs::canonical(file, error);
    if (error) {
      failure_ = SaveFailure{SaveCause::IoError, error.value()};
      return;
    }
    permissions_ = status.permissions();
  }
  failure_ = lock_.Acquire(Beside(target_, ".lock"), lockWait);
  if (!failure_) ClearStrayTemporaries(target_);
}

std::optional<std::vector<std::uint8_t>> HiscoreFileSave::Read(std::size_t maxBytes) const {
  return ReadHiscoreFile(target_, maxBytes);
}

SaveResult HiscoreFileSave::KeepDamaged(std::span<const std::uint8_t> bytes) const {
  return ReplaceAt(Beside(target_, ".damaged"), bytes);
}

SaveResult HiscoreFileSave::Replace(std::span<const std::uint8_t> bytes) const { return ReplaceAt(target_, bytes); }

SaveResult HiscoreFileSave::ReplaceAt(const fs::path& at, std::span<const std::uint8_t> bytes) const {
  if (failure_) return {failure_};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path temporary = TemporaryBeside(target_);
    const durable::NewFile written = durable::WriteNewFile(temporary, bytes, permissions_, durability_);
    if (written.nameTaken) continue;  // another copy's stray, or a planted link: a new name
    if (written.failure) return {written.failure};
    if (auto failure = durable::RenameOver(temporary, at, durability_)) {
      std::error_code error;
      fs::remove(temporary, error);
      return {failure};
    }
    return {};
  }
  return {SaveFailure{SaveCause::IoError, 0}};
}

SaveResult ReplaceHiscoreFile(const fs::path& file, std::span<const std::uint8_t> bytes) {
  const HiscoreFileSave save(file);
  return save.Replace(bytes);
}

}  // namespace bramblox
