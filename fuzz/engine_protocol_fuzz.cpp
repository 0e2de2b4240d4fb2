// Feeds arbitrary bytes to the engine as its input stream, in two pieces,
// through the queue of lines bramblox-engine answers them from.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/command_queue.h"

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
  CommandQueue queue([&session](const InputLine& line) {
    session.Answer(line);
    return !session.quitting();
  });
  // Each piece handed over as far as the queue has room, as the engine reads.
  const std::size_t split = size / 3;
  for (std::string_view piece : {input.substr(0, split), input.substr(split)}) {
    while (!piece.empty() && !queue.Finished()) {
      const std::size_t taken = std::min(piece.size(), queue.Room());
      queue.Take(piece.substr(0, taken));
      piece.remove_prefix(taken);
      queue.AnswerAll();
    }
  }
  queue.End();
  queue.AnswerAll();
  return 0;
}
