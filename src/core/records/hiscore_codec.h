#pragma once
// The high-score file Hiscores.dat as bytes: a 28-byte header with a
// checksum, then slots 1 to 10 of 56 bytes each, little-endian whatever the
// host. No I/O and no clock: the store hands the bytes over, and tells the
// machine the header describes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/records/hiscore_table.h"

namespace bramblox {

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

void EncodeEntry(const THiscEntry& entry, std::span<std::uint8_t, kEntryBytes> out);
THiscEntry DecodeEntry(std::span<const std::uint8_t, kEntryBytes> bytes);
void EncodeHeader(const THiscHeader& header, std::span<std::uint8_t, kHeaderBytes> out);
THiscHeader DecodeHeader(std::span<const std::uint8_t, kHeaderBytes> bytes);

// CRC-16/XMODEM: polynomial 0x1021, start 0, no reflection, no final XOR.
std::uint16_t Crc16Xmodem(std::span<const std::uint8_t> bytes);

// Slots 1 to 10 in their stored form, and back.
std::array<std::uint8_t, kTableBytes> EncodeTable(const HiscoreTable& table);
void DecodeTable(std::span<const std::uint8_t, kTableBytes> bytes, HiscoreTable& table);
// The checksum of slots 1 to 10 as stored.
std::uint16_t HiscoreCrc(const HiscoreTable& table);

// The whole file: the header describing the machine, with the checksum of
// the table put in, then the table.
std::array<std::uint8_t, kHiscoreFileBytes> EncodeHiscoreFile(const HiscoreTable& table, THiscHeader machine);
// Reads a file's bytes into slots 1 to 10: all slots cleared, then whatever
// the file holds goes over the start of the table, even when it ends early
// (the slot bytes it does not reach keep what they held); a file that is
// missing, short or fails its checksum leaves every slot empty.
void DecodeHiscoreFile(const std::optional<std::vector<std::uint8_t>>& file, HiscoreTable& table);
// Whether the bytes are a whole file whose checksum holds.
bool HiscoreFileLoads(std::span<const std::uint8_t> file);

}  // namespace bramblox
