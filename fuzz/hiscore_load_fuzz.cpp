// Takes arbitrary bytes as Hiscores.dat, loads them, offers a result (named
// by the same bytes) and saves, as the game does at the end of a tournament;
// then checks that the saved table loads back exactly, and that a file that
// did not load was kept as Hiscores.dat.damaged. The saves skip the flushes
// to the disk, which would take nearly all the time, as the files are
// thrown away.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game/hiscore_window.h"
#include "core/game/records_offer.h"
#include "core/records/durable_folder.h"
#include "core/records/hiscore_codec.h"
#include "core/records/hiscore_store.h"
#include "support/temp_dir.h"

namespace {

using namespace bramblox;

class FuzzWindow final : public HiscoreWindow {
 public:
  explicit FuzzWindow(HiscoreStore& store) : store_(store) {}
  bool RecordsReady() const override { return ready_; }
  void ReadRecords() override {
    store_.Load();
    ready_ = true;
  }
  void ShowScores() override {
    if (!ready_) ReadRecords();
  }
  void RecordsChanged() override {
    for (int n = 1; n <= kTableSlots; ++n) shown_ += NameText(store_.Table().Slot(n));
  }

 private:
  HiscoreStore& store_;
  bool ready_ = false;
  std::string shown_;
};

const std::filesystem::path& Directory() {
  static const bramblox::testing::TempDir directory;
  return directory.path();
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Random bytes almost never carry a matching checksum; half the inputs of
// full length get it put right, so whole tables of odd slots load too.
std::vector<std::uint8_t> FileBytes(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (size >= kHiscoreFileBytes && (data[0] & 1) != 0) {
    const std::uint16_t crc = Crc16Xmodem(std::span(bytes).subspan(kHeaderBytes, kTableBytes));
    bytes[24] = static_cast<std::uint8_t>(crc);
    bytes[25] = static_cast<std::uint8_t>(crc >> 8);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Directory() / "Hiscores.dat";
  const std::filesystem::path damaged = Directory() / "Hiscores.dat.damaged";
  std::error_code ignored;
  std::filesystem::remove(damaged, ignored);
  const std::vector<std::uint8_t> bytes = FileBytes(data, size);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  HiscoreStore table(std::make_shared<DurableFolder>(Directory(), Durability::Unflushed));
  table.Load();
  if (size < kHiscoreFileBytes) {
    for (int n = 1; n <= kScratchSlot; ++n) Check(table.Table().Slot(n).State == kSlotEmpty);
  }

  // The result and the typed name come from the same bytes.
  const std::uint8_t first = size > 0 ? data[0] : 0;
  const std::uint8_t last = size > 0 ? data[size - 1] : 0;
  // Worked out unsigned, where it wraps, and taken as the signed bits.
  const std::uint32_t bits =
      (std::uint32_t{first} << 24) | (std::uint32_t{last} << 8) | static_cast<std::uint32_t>(size & 0xFF);
  const auto points = static_cast<std::int32_t>(bits - 0x40000000u);
  const std::string name(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 40));
  FuzzWindow window(table);
  // Offered as the game offers it: ranked, then entered under the name typed
  // (or nothing, the name dialog cancelled).
  const Records records{table, window};
  const auto moves = static_cast<std::uint16_t>(size);
  const std::uint8_t game = first % 9 == 8 ? kGameWon : last;
  const std::optional<std::string> typed = (last & 1) == 0 ? std::optional(name) : std::nullopt;
  const int reached =
      RankOffered(records, points, moves, game) == 0 ? 0 : EnterResult(records, points, moves, game, typed).rank;

  const std::vector<std::uint8_t> stored = bramblox::testing::ReadBytes(file);
  if (reached == 0) {
    Check(stored == bytes);
    Check(!std::filesystem::exists(damaged));
    return 0;
  }
  // A file that did not load is kept whole before the save over it.
  const bool loaded =
      bytes.size() >= kHiscoreFileBytes &&
      Crc16Xmodem(std::span(bytes).subspan(kHeaderBytes, kTableBytes)) == (bytes[24] | (bytes[25] << 8));
  if (!loaded && !bytes.empty()) {
    Check(bramblox::testing::ReadBytes(damaged) == bytes);
  } else {
    Check(!std::filesystem::exists(damaged));
  }
  Check(stored.size() == kHiscoreFileBytes);
  int newest = 0;
  for (int n = 1; n <= kTableSlots; ++n) newest += table.Table().Slot(n).State == kSlotNewest;
  Check(newest == 1);
  HiscoreStore reloaded(std::make_shared<DurableFolder>(Directory()));
  reloaded.Load();
  Check(EncodeTable(reloaded.Table()) == EncodeTable(table.Table()));
  return 0;
}
