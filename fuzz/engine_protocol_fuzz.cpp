// Feeds arbitrary bytes to the engine as its input stream, in two pieces, and
// answers every line, as bramblox-engine does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/line_reader.h"

namespace {

// A directory of its own for the run (a fixed name could be another user's),
// removed when the fuzzer exits.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bramblox-engine-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

// The engine keeps Hiscores.dat in its current directory: the run works in
// its scratch directory, and each input starts without the file, so a
// finding replays from its input alone.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const ScratchDirectory scratch;
  std::filesystem::current_path(scratch.path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bramblox::engine;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::error_code ignored;
  std::filesystem::remove("Hiscores.dat", ignored);
  Session session;
  LineReader reader;
  const std::size_t split = size / 3;
  for (const std::string_view piece : {input.substr(0, split), input.substr(split)}) {
    reader.Feed(piece);
    while (!session.quitting()) {
      const auto line = reader.Next();
      if (!line) break;
      session.Answer(*line);
    }
  }
  if (const auto last = reader.Finish(); last && !session.quitting()) session.Answer(*last);
  return 0;
}
