#include "core/game/records_offer.h"

namespace bramblox {

AddHiscoreResult OfferResult(const Records& records, std::int32_t points, std::uint16_t moves, std::uint8_t game) {
  HiscoreWindow& window = records.window;
  if (!window.HiscoreWindowReady()) window.HiscoreInit();
  if (records.table.RankOf(points, moves, game) == 0) {
    window.ShowScores();
    return {};
  }
  const HiscoreWindow::RecordName name = window.AskRecordName();
  if (!name.ok) return {};
  const AddHiscoreResult result = records.table.Record(points, moves, game, name.text);
  window.PutHiscoreToForm();
  window.ShowScores();
  return result;
}

}  // namespace bramblox
