// Feeds arbitrary bytes to the engine as its input stream, in two pieces, and
// answers every line, as bramblox-engine does.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/engine.h"
#include "engine/line_reader.h"
#include "scratch_directory.h"

namespace {

// The engine keeps Hiscores.dat in its current directory; here the table
// goes to a private scratch directory of the run instead, saved without the
// flushes to the disk, and each input starts without the file, so a finding
// replays from its input alone.
const std::filesystem::path& Directory() {
  static const bramblox::fuzz::ScratchDirectory directory("bramblox-engine-fuzz");
  return directory.path();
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
