#pragma once
// The ten best tournament results, ranked: slots 1 to 10, and slot 11 for
// the candidate while a result is being ranked. Only the table itself: its
// file's bytes are hiscore_codec.h, and keeping it (the lock, what another
// copy saved, the damaged file) is hiscore_store.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bramblox {

inline constexpr int kTableSlots = 10;
inline constexpr int kScratchSlot = 11;
inline constexpr std::size_t kNameCharacters = 20;

// Slot states.
inline constexpr std::uint8_t kSlotEmpty = 0;
inline constexpr std::uint8_t kSlotRecorded = 1;
inline constexpr std::uint8_t kSlotNewest = 2;  // shown in bold

inline constexpr std::uint8_t kGameWon = 255;  // a won tournament, above every game number

struct THiscStamp {
  std::uint16_t Year;
  std::uint16_t Month;      // 1..12
  std::uint16_t DayOfWeek;  // 0 = Sunday
  std::uint16_t Day;
  std::uint16_t Hour;
  std::uint16_t Minute;
  std::uint16_t Second;
  std::uint16_t Millisecond;
};

// One slot. Padding and the name bytes after its length mean nothing, but
// they travel with the slot and into the file as they are.
struct THiscEntry {
  std::uint8_t State;
  std::uint8_t Reserved1;
  std::uint8_t Reserved2;
  std::uint8_t Padding1;
  THiscStamp Stamp;  // when the entry was made, local time
  std::uint32_t Reserved3;
  std::uint8_t Game;  // the game reached, 1..7, or kGameWon
  std::uint8_t Padding2;
  std::uint16_t Moves;  // the player's moves over the tournament
  std::int32_t Points;  // the player's score minus the computer's
  std::uint8_t NameLength;
  std::uint8_t Name[kNameCharacters];  // code page 1251
  std::uint8_t Padding3[3];
};

// Whether the candidate takes the better rank: over an empty slot, a lower
// game, fewer points in the same game, or more moves for the same points. On
// a full tie the older entry stays above.
bool RanksAbove(const THiscEntry& candidate, const THiscEntry& slot);

// The name as UTF-8 text (a length over 20 reads as 20).
std::string NameText(const THiscEntry& entry);
// Stores the first 20 characters of the UTF-8 text; the name bytes after
// them keep what they held.
void SetName(THiscEntry& entry, std::string_view utf8);

class HiscoreTable {
 public:
  THiscEntry& Slot(int number) { return slots_[static_cast<std::size_t>(number - 1)]; }
  const THiscEntry& Slot(int number) const { return slots_[static_cast<std::size_t>(number - 1)]; }

  // Marks all eleven slots empty; no other byte changes.
  void ClearHiscores();
  // The rank a result would reach in the table as it stands: 1 to 10, or 0
  // when it stays below the table. Nothing changes.
  int RankOf(std::int32_t points, std::uint16_t moves, std::uint8_t game) const;
  // Enters a tournament result under the record holder's name, made at the
  // time given: ranked into the table and marked the newest. The rank
  // reached, or 0 when it stays below the table (nothing changes then).
  int Enter(std::int32_t points, std::uint16_t moves, std::uint8_t game, std::string_view name,
            const THiscStamp& stamp);
  // Ranks an entry made elsewhere into the table as the newest, as Enter
  // does; the rank reached, or 0.
  int EnterMade(const THiscEntry& entry);

 private:
  int RankScratchSlot();
  void PutCandidate(std::int32_t points, std::uint16_t moves, std::uint8_t game);
  void MarkNewest(int rank);

  std::array<THiscEntry, kScratchSlot> slots_{};
};

}  // namespace bramblox
