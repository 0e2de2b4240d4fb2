/*
 * Converts high-score records between memory and their stored bytes. The entry and header coders
 * move one record field by field through the little-endian helpers, the table coders run the entry
 * coders over the slots, and the file coders join header and table. The checksum ties the two
 * together and is computed over encoded bytes, never over the structs. Nothing here keeps state
 * between calls; results go into the return value or the caller's buffer or table.
 */
#include "core/records/hiscore_codec.h"

#include <algorithm>
#include <cstddef>

namespace bramblox {

namespace {

// The x^16 term is left out because it is the bit that the shift in Crc16Xmodem pushes out.
constexpr std::uint16_t kXmodemPolynomial = 0x1021;

// Offsets of the fields within the stored records.
namespace entry_at {
// Each offset is the one before plus that field's width: the stamp's eight 16-bit values fill 4 to
// 19, the name 33 to 52, and the last padding 53 to 55, which ends the entry at 56.
constexpr std::size_t State = 0, Reserved1 = 1, Reserved2 = 2, Padding1 = 3, Stamp = 4, Reserved3 = 20, Game = 24,
                      Padding2 = 25, Moves = 26, Points = 28, NameLength = 32, Name = 33, Padding3 = 53;
}
namespace header_at {
constexpr std::size_t PlatformId = 0, OsMajor = 4, OsMinor = 8, OsBuild = 12, CpuType = 16, CpuLevel = 20,
                      CpuRevision = 22, Crc = 24, Padding = 26;
}

// The records match the stored layout in memory too, so a slot's bytes can
// be reasoned about in one place; the file is still written field by field.
static_assert(sizeof(THiscStamp) == 16);
static_assert(sizeof(THiscEntry) == kEntryBytes);
static_assert(sizeof(THiscHeader) == kHeaderBytes);
static_assert(offsetof(THiscEntry, Stamp) == entry_at::Stamp);
static_assert(offsetof(THiscEntry, Reserved3) == entry_at::Reserved3);
static_assert(offsetof(THiscEntry, Game) == entry_at::Game);
static_assert(offsetof(THiscEntry, Moves) == entry_at::Moves);
static_assert(offsetof(THiscEntry, Points) == entry_at::Points);
static_assert(offsetof(THiscEntry, NameLength) == entry_at::NameLength);
static_assert(offsetof(THiscEntry, Name) == entry_at::Name);
static_assert(offsetof(THiscEntry, Padding3) == entry_at::Padding3);
static_assert(offsetof(THiscHeader, CpuLevel) == header_at::CpuLevel);
static_assert(offsetof(THiscHeader, Crc) == header_at::Crc);
static_assert(offsetof(THiscHeader, Padding) == header_at::Padding);

// Shifts rather than a memory copy, so the bytes come out alike on any host: 0x1234 is stored as
// 34 12. The caller guarantees room for two bytes.
void Put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t Get16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

// Starts at the highest byte, so each round moves what is gathered up by eight bits: 78 56 34 12
// gives 0x12345678.
std::uint32_t Get32(const std::uint8_t* at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

// The order here is the order in the file: element i lies at Stamp + 2 * i, so DayOfWeek is at 8
// and Day at 10. Reordering the list would change the format without tripping any assertion above.
constexpr std::uint16_t THiscStamp::*kStampFields[] = {
    &THiscStamp::Year, &THiscStamp::Month,  &THiscStamp::DayOfWeek, &THiscStamp::Day,
    &THiscStamp::Hour, &THiscStamp::Minute, &THiscStamp::Second,    &THiscStamp::Millisecond,
};

}  // namespace

// Writes all 56 bytes, reserved and padding ones included. DecodeHiscoreFile depends on that: it
// checks the checksum on a table decoded and encoded again, so a dropped byte could make a good
// file fail.
void EncodeEntry(const THiscEntry& entry, std::span<std::uint8_t, kEntryBytes> out) {
  std::uint8_t* b = out.data();
  b[entry_at::State] = entry.State;
  b[entry_at::Reserved1] = entry.Reserved1;
  b[entry_at::Reserved2] = entry.Reserved2;
  b[entry_at::Padding1] = entry.Padding1;
  for (std::size_t i = 0; i < std::size(kStampFields); ++i)
    Put16(b + entry_at::Stamp + 2 * i, entry.Stamp.*kStampFields[i]);
  Put32(b + entry_at::Reserved3, entry.Reserved3);
  b[entry_at::Game] = entry.Game;
  b[entry_at::Padding2] = entry.Padding2;
  Put16(b + entry_at::Moves, entry.Moves);
  // Negative points keep their bit pattern: -1 is stored as FF FF FF FF, and DecodeEntry's cast
  // turns it back into -1.
  Put32(b + entry_at::Points, static_cast<std::uint32_t>(entry.Points));
  b[entry_at::NameLength] = entry.NameLength;
  // The whole array is copied whatever NameLength says, so bytes behind the name survive a round
  // trip too.
  std::copy(std::begin(entry.Name), std::end(entry.Name), b + entry_at::Name);
  std::copy(std::begin(entry.Padding3), std::end(entry.Padding3), b + entry_at::Padding3);
}

THiscEntry DecodeEntry(std::span<const std::uint8_t, kEntryBytes> bytes) {
  const std::uint8_t* b = bytes.data();
  THiscEntry entry{};
  entry.State = b[entry_at::State];
  entry.Reserved1 = b[entry_at::Reserved1];
  entry.Reserved2 = b[entry_at::Reserved2];
  entry.Padding1 = b[entry_at::Padding1];
  for (std::size_t i = 0; i < std::size(kStampFields); ++i)
    entry.Stamp.*kStampFields[i] = Get16(b + entry_at::Stamp + 2 * i);
  entry.Reserved3 = Get32(b + entry_at::Reserved3);
  entry.Game = b[entry_at::Game];
  entry.Padding2 = b[entry_at::Padding2];
  entry.Moves = Get16(b + entry_at::Moves);
  entry.Points = static_cast<std::int32_t>(Get32(b + entry_at::Points));
  entry.NameLength = b[entry_at::NameLength];
  std::copy_n(b + entry_at::Name, kNameCharacters, entry.Name);
  std::copy_n(b + entry_at::Padding3, std::size(entry.Padding3), entry.Padding3);
  return entry;
}

void EncodeHeader(const THiscHeader& header, std::span<std::uint8_t, kHeaderBytes> out) {
  std::uint8_t* b = out.data();
  Put32(b + header_at::PlatformId, header.PlatformId);
  Put32(b + header_at::OsMajor, header.OsMajor);
  Put32(b + header_at::OsMinor, header.OsMinor);
  Put32(b + header_at::OsBuild, header.OsBuild);
  Put32(b + header_at::CpuType, header.CpuType);
  Put16(b + header_at::CpuLevel, header.CpuLevel);
  Put16(b + header_at::CpuRevision, header.CpuRevision);
  Put16(b + header_at::Crc, header.Crc);
  b[header_at::Padding] = header.Padding[0];
  b[header_at::Padding + 1] = header.Padding[1];
}

THiscHeader DecodeHeader(std::span<const std::uint8_t, kHeaderBytes> bytes) {
  const std::uint8_t* b = bytes.data();
  // The values are matched to the fields by position, so this list must follow the declaration
  // order of THiscHeader.
  return {Get32(b + header_at::PlatformId),
          Get32(b + header_at::OsMajor),
          Get32(b + header_at::OsMinor),
          Get32(b + header_at::OsBuild),
          Get32(b + header_at::CpuType),
          Get16(b + header_at::CpuLevel),
          Get16(b + header_at::CpuRevision),
          Get16(b + header_at::Crc),
          {b[header_at::Padding], b[header_at::Padding + 1]}};
}

// Each byte enters at the top half and is worked off bit by bit, highest first. The single byte
// 0x01 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth carries out and leaves
// 0x1021. Empty input gives 0.
std::uint16_t Crc16Xmodem(std::span<const std::uint8_t> bytes) {
  std::uint16_t crc = 0;
  for (const std::uint8_t byte : bytes) {
    crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
    for (int bit = 0; bit < 8; ++bit) {
      // Read before the shift, which loses the top bit.
      const bool carry = (crc & 0x8000) != 0;
      crc = static_cast<std::uint16_t>(crc << 1);
      if (carry) crc ^= kXmodemPolynomial;
    }
  }
  return crc;
}

std::array<std::uint8_t, kTableBytes> EncodeTable(const HiscoreTable& table) {
  std::array<std::uint8_t, kTableBytes> bytes{};
  for (int n = 1; n <= kTableSlots; ++n) {
    // Slots count from 1 but bytes from 0: slot 10 fills bytes 504 to 559.
    EncodeEntry(table.Slot(n), std::span<std::uint8_t, kEntryBytes>(bytes.data() + (n - 1) * kEntryBytes, kEntryBytes));
  }
  return bytes;
}

void DecodeTable(std::span<const std::uint8_t, kTableBytes> bytes, HiscoreTable& table) {
  for (int n = 1; n <= kTableSlots; ++n) {
    table.Slot(n) = DecodeEntry(bytes.subspan((n - 1) * kEntryBytes).first<kEntryBytes>());
  }
}

// Encoding first makes the checksum independent of the host's byte order.
std::uint16_t HiscoreCrc(const HiscoreTable& table) { return Crc16Xmodem(EncodeTable(table)); }

std::array<std::uint8_t, kHiscoreFileBytes> EncodeHiscoreFile(const HiscoreTable& table, THiscHeader machine) {
  // Must come before EncodeHeader, which writes Crc as it finds it. The header is a copy, so the
  // caller's own stays unchanged.
  machine.Crc = HiscoreCrc(table);
  std::array<std::uint8_t, kHiscoreFileBytes> bytes{};
  EncodeHeader(machine, std::span(bytes).first<kHeaderBytes>());
  const auto slots = EncodeTable(table);
  std::copy(slots.begin(), slots.end(), bytes.begin() + kHeaderBytes);
  return bytes;
}

void DecodeHiscoreFile(const std::optional<std::vector<std::uint8_t>>& file, HiscoreTable& table) {
  table.ClearHiscores();
  if (!file) return;
  const std::vector<std::uint8_t>& bytes = *file;
  // Starts from the cleared table's bytes, so whatever a short file does not reach decodes to a
  // cleared slot's values.
  std::array<std::uint8_t, kTableBytes> slots = EncodeTable(table);
  if (bytes.size() > kHeaderBytes) {
    // Caps a file that is too long, which would otherwise run past the end of slots: of 600 bytes,
    // those from 28 to 587 are copied.
    const std::size_t reached = std::min(bytes.size(), kHiscoreFileBytes);
    std::copy(bytes.begin() + kHeaderBytes, bytes.begin() + static_cast<std::ptrdiff_t>(reached), slots.begin());
  }
  DecodeTable(slots, table);
  const bool complete = bytes.size() == kHiscoreFileBytes;
  // The size test comes first because DecodeHeader needs 28 bytes to be there. A file that is too
  // long is refused as well, even if its first 588 bytes would pass.
  if (!complete || DecodeHeader(std::span(bytes).first<kHeaderBytes>()).Crc != HiscoreCrc(table)) {
    table.ClearHiscores();
  }
}

// Accepts the same files as DecodeHiscoreFile without needing a table: it sums the stored slot
// bytes directly, which equal the re-encoded ones. The size test guards the header and slot views
// taken after it.
bool HiscoreFileLoads(std::span<const std::uint8_t> file) {
  return file.size() == kHiscoreFileBytes &&
         DecodeHeader(file.first<kHeaderBytes>()).Crc == Crc16Xmodem(file.subspan(kHeaderBytes));
}

}  // namespace bramblox
