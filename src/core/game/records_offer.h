#pragma once
// A tournament's result offered to the high-score table, in two halves
// around the record holder's name, which the game asks as a question: the
// window that shows the table made ready and the rank the result would reach;
// then, once the name is typed, the result entered and the table shown. The
// store ranks, records and saves; the time of the entry is read here.

#include <cstdint>
#include <optional>
#include <string>

#include "core/game/hiscore_window.h"
#include "core/records/hiscore_store.h"

namespace bramblox {

// The high-score table in its store, and the window that shows it.
struct Records {
  HiscoreStore& store;
  HiscoreWindow& window;
};

// The rank the result would reach, 1 to 10, the window made ready first
// (ReadRecords runs once); 0 when it stays below the table, which is then
// shown, and nothing is asked.
int RankOffered(const Records& records, std::int32_t points, std::uint16_t moves, std::uint8_t game);
// The record holder's answer: the result entered under the name and the
// table shown; nothing changes when the name was not given (cancelled).
AddHiscoreResult EnterResult(const Records& records, std::int32_t points, std::uint16_t moves, std::uint8_t game,
                             const std::optional<std::string>& name);

}  // namespace bramblox
