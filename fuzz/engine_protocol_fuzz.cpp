// Feeds arbitrary bytes to the engine as its input stream, in two pieces,
// through the queue of lines bramblox-engine answers them from.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/command_queue.h"
#include "engine/engine.h"
#include "engine/line_reader.h"
#include "support/temp_dir.h"

namespace {

// The engine keeps Hiscores.dat in its current directory; here the table
// goes to a private scratch directory of the run instead, saved without the
// flushes to the disk, and each input starts without the file, so a finding
// replays from its input alone.
const std::filesystem::path& Directory() {
  static const bramblox::testing::TempDir directory;
  return directory.path();
}

// save_game and load_game name files that could be anywhere, the checkout
// or the user's own: lines that hold them are left out here. Saved games are
// fuzzed by game_record_fuzz.
bool NamesAGameFile(const bramblox::engine::InputLine& line) {
  const std::string text = bramblox::engine::PreprocessLine(line.text);
  return text.find("save_game") != std::string::npos || text.find("load_game") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bramblox::engine;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::error_code ignored;
  std::filesystem::remove(Directory() / "Hiscores.dat", ignored);
  Session session;
  session.engine().hiscores = bramblox::HiscoreTable(Directory());
  session.engine().hiscores.SetDurability(bramblox::durable::Durability::Unflushed);
  CommandQueue queue([&session](const InputLine& line) {
    if (!NamesAGameFile(line)) session.Answer(line);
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
