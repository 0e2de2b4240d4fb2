#pragma once
// A tournament's result offered to the high-score table: the window that
// shows the table is made ready, the record holder's name asked when the
// result enters it, and the table shown afterwards. The table itself only
// ranks, records and saves.

#include <cstdint>

#include "core/game/hiscore_window.h"
#include "core/records/hiscore_table.h"

namespace bramblox {

// The high-score table and the window that shows it and asks the record
// holder's name.
struct Records {
  HiscoreTable& table;
  HiscoreWindow& window;
};

AddHiscoreResult OfferResult(const Records& records, std::int32_t points, std::uint16_t moves, std::uint8_t game);

}  // namespace bramblox
