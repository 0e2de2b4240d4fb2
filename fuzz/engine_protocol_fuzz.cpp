// Feeds arbitrary bytes to the engine as its input stream, in two pieces,
// through the queue of lines bramblox-engine answers them from.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
bool NamesAGameFile(const std::string& text) {
  return text.find("save_game") != std::string::npos || text.find("load_game") != std::string::npos;
}

bool IsDecimal(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The levels above 0 search for seconds a move under the sanitizers, and an
// input that sets one and asks for moves would hold the run up for minutes:
// `level N` with N above 0 is left out here, so genmove and computer_turn
// play level 0. The strong levels are checked by their own tests and the
// benchmarks. `level` with 0, no number, or a word that is none still goes.
bool SetsAStrongLevel(const std::string& text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.emplace_back(text.data() + at, end - at);
    at = end + 1;
  }
  std::size_t command = !words.empty() && IsDecimal(words[0]) ? 1 : 0;  // the line's id
  if (words.size() < command + 2 || words[command] != "level") return false;
  std::string_view number = words[command + 1];
  if (!number.empty() && number.front() == '-') number.remove_prefix(1);
  return IsDecimal(number) && number.find_first_not_of('0') != std::string_view::npos;
}

bool LeftOut(const bramblox::engine::InputLine& line) {
  const std::string text = bramblox::engine::PreprocessLine(line.text);
  return NamesAGameFile(text) || SetsAStrongLevel(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bramblox::engine;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::error_code ignored;
  std::filesystem::remove(Directory() / "Hiscores.dat", ignored);
  Session session;
  session.engine().hiscores =
      bramblox::HiscoreStore(std::make_shared<bramblox::DurableFolder>(Directory(), bramblox::Durability::Unflushed));
  CommandQueue queue([&session](const InputLine& line) {
    if (!LeftOut(line)) session.Answer(line);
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
