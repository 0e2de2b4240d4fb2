/*
 * Ranks a result, then in a separate call records it; nothing is kept between the two, so the
 * caller passes the figures again.
 */
#include "core/game/records_offer.h"

#include "core/records/system_info.h"

namespace bramblox {

namespace {

THiscStamp StampNow() {
  const LocalTime t = CurrentLocalTime();
  // Filled by position: the day of the week goes between month and day.
  return {t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Millisecond};
}

}  // namespace

int RankOffered(const Records& records, std::int32_t points, std::uint16_t moves, std::uint8_t game) {
  HiscoreWindow& window = records.window;
  if (!window.RecordsReady()) window.ReadRecords();
  const int rank = records.store.Table().RankOf(points, moves, game);
  if (rank == 0) window.ShowScores();
  return rank;
}

AddHiscoreResult EnterResult(const Records& records, std::int32_t points, std::uint16_t moves, std::uint8_t game,
                             const std::optional<std::string>& name) {
  // An empty string still counts as a name given.
  if (!name) return {};
  const AddHiscoreResult result = records.store.Record(points, moves, game, *name, StampNow());
  // Done whatever the result says: an entry that could not be saved stays in the table.
  records.window.RecordsChanged();
  records.window.ShowScores();
  return result;
}

}  // namespace bramblox
