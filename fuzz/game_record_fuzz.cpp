// Takes arbitrary bytes as a saved game: read, then opened in a game as the
// engine opens one. A record that reads writes back to the same record; one
// that opens is written down again as it was read, with the draws of the
// turns chosen again filled in. Turns of levels above 1 that would be chosen
// again (no draws) are left out: each takes seconds under the sanitizers.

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

bool ChoosesAStrongTurn(const bramblox::GameRecord& record) {
  for (const bramblox::HistoryTurn& turn : record.turns) {
    const int level = record.mode == bramblox::RecordMode::AgainstComputer ? record.level : turn.computer.level;
    if (turn.byComputer && level > 1 && !turn.draws) return true;
  }
  return false;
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

  if (ChoosesAStrongTurn(*parsed.record)) return 0;
  engine::Engine engine;  // its table is never touched: opening a game offers no result
  if (engine.game.OpenRecord(*parsed.record)) return 0;
  GameRecord reopened;
  Check(!engine.game.WriteDown(reopened, parsed.record->date));
  Check(reopened.turns.size() == parsed.record->turns.size());
  GameRecord expected = *parsed.record;
  for (std::size_t i = 0; i < expected.turns.size(); ++i) {
    if (!expected.turns[i].draws) expected.turns[i].draws = reopened.turns[i].draws;
  }
  Check(WriteGameRecord(reopened) == WriteGameRecord(expected));
  return 0;
}
