#pragma once
// A private directory for one fuzzer run (mkdtemp: a fresh name only this
// user may enter), removed with everything in it when the fuzzer exits, so
// runs of several users or at once never share files.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bramblox::fuzz {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bramblox::fuzz
