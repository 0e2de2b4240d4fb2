#pragma once
// The ten best tournament results, ranked, and their file Hiscores.dat: a
// 28-byte header with a checksum, then slots 1 to 10 of 56 bytes each. Slot
// 11 holds the candidate while a result is being ranked.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/durable_file.h"
#include "core/records/save_failure.h"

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

// Describes the machine that wrote the file; only Crc is ever read back.
struct THiscHeader {
  std::uint32_t PlatformId;
  std::uint32_t OsMajor;
  std::uint32_t OsMinor;
  std::uint32_t OsBuild;
  std::uint32_t CpuType;
  std::uint16_t CpuLevel;
  std::uint16_t CpuRevision;
  std::uint16_t Crc;  // HiscoreCrc of slots 1 to 10
  std::uint8_t Padding[2];
};

inline constexpr std::size_t kEntryBytes = 56;
inline constexpr std::size_t kHeaderBytes = 28;
inline constexpr std::size_t kTableBytes = kTableSlots * kEntryBytes;
inline constexpr std::size_t kHiscoreFileBytes = kHeaderBytes + kTableBytes;

// The records as they are in the file, little-endian whatever the host.
void EncodeEntry(const THiscEntry& entry, std::span<std::uint8_t, kEntryBytes> out);
THiscEntry DecodeEntry(std::span<const std::uint8_t, kEntryBytes> bytes);
void EncodeHeader(const THiscHeader& header, std::span<std::uint8_t, kHeaderBytes> out);
THiscHeader DecodeHeader(std::span<const std::uint8_t, kHeaderBytes> bytes);

// CRC-16/XMODEM: polynomial 0x1021, start 0, no reflection, no final XOR.
std::uint16_t Crc16Xmodem(std::span<const std::uint8_t> bytes);

// Whether the candidate takes the better rank: over an empty slot, a lower
// game, fewer points in the same game, or more moves for the same points. On
// a full tie the older entry stays above.
bool RanksAbove(const THiscEntry& candidate, const THiscEntry& slot);

// The name as UTF-8 text (a length over 20 reads as 20).
std::string NameText(const THiscEntry& entry);
// Stores the first 20 characters of the UTF-8 text; the name bytes after
// them keep what they held.
void SetName(THiscEntry& entry, std::string_view utf8);

// What offering a result came to.
struct AddHiscoreResult {
  // The rank reached; 0 when the result did not enter or the name dialog was
  // cancelled.
  int rank = 0;
  // Why the table could not be saved, when it could not. The new entry stays
  // in the table in memory all the same.
  std::optional<SaveFailure> unsaved;
};

class HiscoreTable {
 public:
  // The file is Hiscores.dat in the given directory; by default a relative
  // name, resolved against the current directory.
  explicit HiscoreTable(const std::filesystem::path& directory = {});

  THiscEntry& Slot(int number) { return slots_[static_cast<std::size_t>(number - 1)]; }
  const THiscEntry& Slot(int number) const { return slots_[static_cast<std::size_t>(number - 1)]; }
  const std::filesystem::path& FilePath() const { return file_; }

  // Slots 1 to 10 in their stored form.
  std::array<std::uint8_t, kTableBytes> TableBytes() const;

  std::uint16_t HiscoreCrc() const;
  // Marks all eleven slots empty; no other byte changes.
  void ClearHiscores();
  // Reads the file into slots 1 to 10. A file that is missing, cannot be
  // opened for reading and writing, is short or fails its checksum leaves the
  // table empty.
  void LoadHiscores();
  // The rank a result would reach in the table as it stands: 1 to 10, or 0
  // when it stays below the table. Nothing changes.
  int RankOf(std::int32_t points, std::uint16_t moves, std::uint8_t game) const;
  // Records a tournament result under the record holder's name: ranked into
  // the table, marked the newest, stamped with the time, and the table saved.
  //
  // The save holds the lock that running copies share. When the file no
  // longer holds what this table last read or wrote there (another copy
  // saved meanwhile), the table is read again and the new entry ranked into
  // it, so no copy overwrites another's records; the rank returned is the one
  // reached there. A file that did not load (bad checksum, short) is first
  // kept as Hiscores.dat.damaged.
  AddHiscoreResult Record(std::int32_t points, std::uint16_t moves, std::uint8_t game, std::string_view name);

  // How long a save waits for another copy that holds the lock.
  void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }
  // Whether a save waits until the table is on the disk (durable::Durability).
  void SetDurability(durable::Durability durability) { durability_ = durability; }

 private:
  void SetTableBytes(std::span<const std::uint8_t, kTableBytes> bytes);
  void LoadFrom(const std::optional<std::vector<std::uint8_t>>& file);
  int RankScratchSlot();
  void PutCandidate(std::int32_t points, std::uint16_t moves, std::uint8_t game);
  std::array<std::uint8_t, kHiscoreFileBytes> FileBytes() const;
  std::optional<SaveFailure> SaveHiscores(int& reached);

  std::filesystem::path file_;
  std::array<THiscEntry, kScratchSlot> slots_{};
  std::chrono::milliseconds lockWait_;
  durable::Durability durability_ = durable::Durability::Flushed;
  // The first 588 bytes of the file when this table last read or wrote it;
  // nothing when there was no readable file. Unknown until the first load.
  bool fileSeen_ = false;
  std::optional<std::vector<std::uint8_t>> seenBytes_;
};

}  // namespace bramblox
