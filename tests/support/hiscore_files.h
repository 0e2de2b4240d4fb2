#pragma once
// A good high-score file, as the tests of the file and of its saving need it.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/records/hiscore_codec.h"
#include "core/records/hiscore_table.h"

namespace bramblox::testing {

// The file's bytes holding the table, with its checksum.
inline std::vector<std::uint8_t> HiscoreFileOf(const HiscoreTable& source) {
  std::vector<std::uint8_t> bytes(kHiscoreFileBytes);
  const auto table = EncodeTable(source);
  std::copy(table.begin(), table.end(), bytes.begin() + kHeaderBytes);
  const std::uint16_t crc = HiscoreCrc(source);
  bytes[24] = static_cast<std::uint8_t>(crc);
  bytes[25] = static_cast<std::uint8_t>(crc >> 8);
  return bytes;
}

// Slot 1 "Bob", game 4, 30 points, 40 moves, the newest entry.
inline std::vector<std::uint8_t> GoodHiscoreFile() {
  HiscoreTable source;
  THiscEntry& entry = source.Slot(1);
  entry.State = kSlotNewest;
  entry.Game = 4;
  entry.Points = 30;
  entry.Moves = 40;
  SetName(entry, "Bob");
  return HiscoreFileOf(source);
}

}  // namespace bramblox::testing
