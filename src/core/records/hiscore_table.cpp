/*
 * Ranks results by letting a candidate climb from slot 11 through the ten slots above it. Enter
 * and EnterMade fill slot 11, let RankScratchSlot move the candidate up, then mark where it
 * stopped; RankOf runs the same climb on a copy. The climb compares neighbours only, so it relies
 * on slots 1 to 10 being in order already, empty ones last.
 */
#include "core/records/hiscore_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/records/cp1251.h"

namespace bramblox {

bool RanksAbove(const THiscEntry& candidate, const THiscEntry& slot) {
  if (slot.State == kSlotEmpty) return true;
  // Game outweighs points: a candidate with Game 255 and 10 points passes a slot with Game 7 and
  // 90.
  if (slot.Game != candidate.Game) return slot.Game < candidate.Game;
  if (slot.Points != candidate.Points) return slot.Points < candidate.Points;
  return slot.Moves > candidate.Moves;
}

std::string NameText(const THiscEntry& entry) {
  const std::size_t length = std::min<std::size_t>(entry.NameLength, kNameCharacters);
  return FromCp1251({reinterpret_cast<const char*>(entry.Name), length});
}

void SetName(THiscEntry& entry, std::string_view utf8) {
  const std::string bytes = ToCp1251(utf8, kNameCharacters);
  entry.NameLength = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(entry.Name, bytes.data(), bytes.size());
}

void HiscoreTable::ClearHiscores() {
  for (THiscEntry& slot : slots_) slot.State = kSlotEmpty;
}

// The candidate bubbles up from slot 11; whatever it passes moves down, and
// the former slot 10 ends in the scratch slot. Gives the rank reached, 0 when
// the candidate stays below the table.
int HiscoreTable::RankScratchSlot() {
  int reached = 0;
  // With three entries and a result better than the second, k runs from 10 down to 2, fails at 1,
  // and reached is 2.
  for (int k = kTableSlots; k >= 1 && RanksAbove(Slot(k + 1), Slot(k)); --k) {
    std::swap(Slot(k), Slot(k + 1));
    reached = k;
  }
  return reached;
}

// State, name and stamp keep what slot 11 last held; Enter overwrites them once the candidate has
// a rank.
void HiscoreTable::PutCandidate(std::int32_t points, std::uint16_t moves, std::uint8_t game) {
  THiscEntry& candidate = Slot(kScratchSlot);
  candidate.Game = game;
  candidate.Moves = moves;
  candidate.Points = points;
  candidate.Reserved3 = 0;
}

void HiscoreTable::MarkNewest(int rank) {
  for (int n = 1; n <= kTableSlots; ++n) {
    // Empty slots must stay empty, or RanksAbove would compare their leftover bytes.
    if (n != rank && Slot(n).State != kSlotEmpty) Slot(n).State = kSlotRecorded;
  }
  Slot(rank).State = kSlotNewest;
}

int HiscoreTable::RankOf(std::int32_t points, std::uint16_t moves, std::uint8_t game) const {
  HiscoreTable trial = *this;
  trial.PutCandidate(points, moves, game);
  return trial.RankScratchSlot();
}

int HiscoreTable::Enter(std::int32_t points, std::uint16_t moves, std::uint8_t game, std::string_view name,
                        const THiscStamp& stamp) {
  PutCandidate(points, moves, game);
  const int reached = RankScratchSlot();
  if (reached == 0) return 0;
  THiscEntry& entry = Slot(reached);
  SetName(entry, name);
  entry.State = kSlotNewest;  // not empty while the others are marked
  entry.Reserved1 = 0;
  entry.Reserved2 = 1;
  entry.Stamp = stamp;
  MarkNewest(reached);
  return reached;
}

int HiscoreTable::EnterMade(const THiscEntry& entry) {
  Slot(kScratchSlot) = entry;
  const int reached = RankScratchSlot();
  if (reached != 0) MarkNewest(reached);
  return reached;
}

}  // namespace bramblox
