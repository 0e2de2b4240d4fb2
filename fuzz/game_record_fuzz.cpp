// Takes arbitrary bytes as a saved game: read, then opened in a game as the
// engine opens one. A record that reads writes back to the same record; one
// that opens is written down again as it was read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game/game_record.h"
#include "engine/engine.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bramblox;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedRecord parsed = ParseGameRecord(text);
  if (!parsed.record) return 0;
  const std::string written = WriteGameRecord(*parsed.record);
  const ParsedRecord again = ParseGameRecord(written);
  Check(again.record && WriteGameRecord(*again.record) == written);

  engine::Engine engine;  // its table is never touched: opening a game offers no result
  if (engine.game.OpenRecord(*parsed.record)) return 0;
  GameRecord reopened;
  Check(!engine.game.WriteDown(reopened, parsed.record->date));
  Check(WriteGameRecord(reopened) == written);
  return 0;
}
