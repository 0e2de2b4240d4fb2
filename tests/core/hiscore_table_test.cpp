/*
 * Checks how results are ranked, entered in the table and stored, from a single comparison up to
 * the bytes of a whole file. The plain tests call the checksum, the ranking rule and the codec
 * directly. The fixture tests offer a result through a scripted window, which supplies the name
 * dialog's answer and logs the steps it is taken through, then compare the returned rank, the
 * table in memory and the file on disk. Each fixture test has its own temporary folder, so its
 * first offer starts with no file unless the test writes one beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string_view>

#include "core/game/records_offer.h"
#include "core/records/hiscore_codec.h"
#include "core/records/hiscore_store.h"
#include "core/records/system_info.h"
#include "support/hiscore_files.h"
#include "support/hiscore_test_window.h"
#include "support/temp_dir.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::HiscoresIn;
using testing::OfferResult;
using testing::ReadBytes;
using testing::ScriptedHiscoreWindow;
using testing::TempDir;
using testing::WriteBytes;

// The order matters because tests fill this with bare braces: {-42, 77, 3} is -42 points, 77
// moves, game 3. Recorded takes the game first instead.
struct Result {
  std::int32_t points;
  std::uint16_t moves;
  std::uint8_t game;
};

// Fields not passed in stay zero from the value initialisation, so two entries built here differ
// only in what the ranking looks at.
THiscEntry Recorded(std::uint8_t game, std::int32_t points, std::uint16_t moves, std::uint8_t state = kSlotRecorded) {
  THiscEntry entry{};
  entry.State = state;
  entry.Game = game;
  entry.Points = points;
  entry.Moves = moves;
  return entry;
}

// The XMODEM variant starts from zero and adds no final inversion, which is why all-zero input
// leaves the checksum at 0.
TEST(HiscoreCrc, MatchesTheXmodemCheckValue) {
  constexpr std::string_view kCheck = "123456789";
  EXPECT_EQ(Crc16Xmodem({reinterpret_cast<const std::uint8_t*>(kCheck.data()), kCheck.size()}), 0x31C3);
  EXPECT_EQ(HiscoreCrc(HiscoreTable()), 0) << "an all-zero table checksums to 0";
}

// A lone change in the scratch slot must not alter the checksum, while a change in slot 10 must,
// even in a name byte beyond the name's length.
TEST(HiscoreCrc, CoversSlotsOneToTenOnly) {
  HiscoreTable table;
  table.Slot(kScratchSlot).Points = 12345;
  EXPECT_EQ(HiscoreCrc(table), 0);
  table.Slot(10).Name[19] = 1;  // the last byte of the table, meaningless as it is
  EXPECT_NE(HiscoreCrc(table), 0);
}

// The flag is true when the candidate takes the slot's rank and false when it has to go below.
struct RankCase {
  const char* what;
  THiscEntry slot;
  THiscEntry candidate;
  bool above;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// RankCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const RankCase& c, std::ostream* os) { *os << c.what; }

class RankingRule : public ::testing::TestWithParam<RankCase> {};

// The candidate is the first argument and the occupied slot the second; swapping them would turn
// the tie case into a meaningless check of itself, but break the others.
TEST_P(RankingRule, DecidesWhoTakesTheBetterRank) {
  const RankCase& c = GetParam();
  EXPECT_EQ(RanksAbove(c.candidate, c.slot), c.above) << c.what;
}

// The cases follow the order of the comparison: empty slot, then game, points and moves, each
// deciding only when those before it are equal. So game 2 with 1000 points stays below game 3 with
// -50. The test names are made from the descriptions and must remain unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankingRule,
    ::testing::Values(
        RankCase{"an empty slot gives way to anything", Recorded(7, 999, 1, kSlotEmpty), Recorded(1, -999, 9999), true},
        RankCase{"a won tournament beats any game number", Recorded(7, 100000, 1), Recorded(kGameWon, -100000, 9999),
                 true},
        RankCase{"a lower game stays below", Recorded(3, -50, 500), Recorded(2, 1000, 1), false},
        RankCase{"more points win within a game", Recorded(4, 10, 5), Recorded(4, 11, 50), true},
        RankCase{"-5 ranks above -10", Recorded(4, -10, 5), Recorded(4, -5, 50), true},
        RankCase{"-10 stays below -5", Recorded(4, -5, 50), Recorded(4, -10, 5), false},
        RankCase{"fewer moves win on equal points", Recorded(4, 10, 31), Recorded(4, 10, 30), true},
        RankCase{"more moves stay below on equal points", Recorded(4, 10, 30), Recorded(4, 10, 31), false},
        RankCase{"on a full tie the older entry keeps its rank", Recorded(4, 10, 30), Recorded(4, 10, 30), false},
        RankCase{"the newest mark counts as a recorded slot", Recorded(4, 10, 30, kSlotNewest), Recorded(4, 10, 30),
                 false}),
    [](const auto& test) { return testing::TestName(test.param.what); });

class AddHiscoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir.path() / "Hiscores.dat"; }

  // Clears the log first, so window.calls afterwards describes this offer alone. The result is the
  // rank taken, or 0 when nothing was entered.
  int Add(const Result& r, bool ok = true, std::string name = "Игрок") {
    window.answer = {ok, std::move(name)};
    window.calls.clear();
    return OfferResult({table, window}, r.points, r.moves, r.game).rank;
  }

  // Ten recorded entries, 1..10 from best to worst: game 5, points 100 down to 10.
  void FillTable() {
    // Goes from 100 points down to 10, so each entry lands below the earlier ones and nothing
    // shifts. The last one, at rank 10, is left with the newest mark.
    for (int i = 10; i >= 1; --i) Add({i * 10, 20, 5}, true, std::to_string(i));
  }

  std::vector<std::int32_t> PointsByRank() const {
    std::vector<std::int32_t> points;
    for (int n = 1; n <= kTableSlots; ++n) points.push_back(table.Table().Slot(n).Points);
    return points;
  }

  // Adds each comparison as 0 or 1, over the ranked slots only; an entry pushed into the scratch
  // slot is not counted.
  int SlotsInState(std::uint8_t state) const {
    int count = 0;
    for (int n = 1; n <= kTableSlots; ++n) count += table.Table().Slot(n).State == state;
    return count;
  }

  // Declaration order is construction order: the store needs the folder's path and the window
  // needs the store, so these three cannot be rearranged.
  TempDir dir;
  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window{table};
};

// Negative points still take rank 1, since an empty slot gives way to any result.
TEST_F(AddHiscoreTest, FirstResultWithNoFileTakesRankOneAndCreatesTheFile) {
  EXPECT_EQ(Add({-42, 77, 3}, true, "Вася"), 1);
  EXPECT_EQ(window.calls, "init ask put show ");
  const THiscEntry& entry = table.Table().Slot(1);
  EXPECT_EQ(entry.State, kSlotNewest);
  EXPECT_EQ(entry.Game, 3);
  EXPECT_EQ(entry.Points, -42);
  EXPECT_EQ(entry.Moves, 77);
  EXPECT_EQ(entry.Reserved1, 0);
  EXPECT_EQ(entry.Reserved2, 1);
  EXPECT_EQ(NameText(entry), "Вася");
  EXPECT_EQ(ReadBytes(File()).size(), kHiscoreFileBytes);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"}) << "no temporary file is left behind";
}

TEST_F(AddHiscoreTest, ResultsRankByGameThenPointsThenMoves) {
  const Result results[] = {{50, 10, 2},          {-5, 10, 4}, {-10, 10, 4}, {900, 10, 1},
                            {-300, 99, kGameWon}, {-5, 9, 4},  {-5, 11, 4},  {-5, 10, 4}};
  // The name spells out points and moves, so the order can be read back from names. The two -5/10
  // results share a name, and only the newest mark tells them apart.
  for (const Result& r : results) {
    std::string name = std::to_string(r.points);
    name += '/';
    name += std::to_string(r.moves);
    Add(r, true, name);
  }
  const char* expected[] = {"-300/99", "-5/9", "-5/10", "-5/10", "-5/11", "-10/10", "50/10", "900/10"};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(NameText(table.Table().Slot(n)), expected[n - 1]) << "rank " << n;
  EXPECT_EQ(table.Table().Slot(4).State, kSlotNewest) << "the tie entered directly below the older equal entry";
  EXPECT_EQ(SlotsInState(kSlotNewest), 1);
  EXPECT_EQ(SlotsInState(kSlotRecorded), 7);
  EXPECT_EQ(table.Table().Slot(9).State, kSlotEmpty);
}

TEST_F(AddHiscoreTest, EnteringAtRankOneMovesEveryEntryDown) {
  FillTable();
  EXPECT_EQ(Add({1000, 20, 5}, true, "top"), 1);
  EXPECT_EQ(PointsByRank(), (std::vector<std::int32_t>{1000, 100, 90, 80, 70, 60, 50, 40, 30, 20}));
  EXPECT_EQ(table.Table().Slot(kScratchSlot).Points, 10) << "the former rank 10 is dropped into the scratch slot";
  EXPECT_EQ(table.Table().Slot(1).State, kSlotNewest);
  EXPECT_EQ(table.Table().Slot(2).State, kSlotRecorded);
}

// 15 points fit between 20 and 10, so only the last rank changes hands.
TEST_F(AddHiscoreTest, EnteringAtRankTenDropsTheFormerRankTen) {
  FillTable();
  EXPECT_EQ(Add({15, 20, 5}, true, "last"), 10);
  EXPECT_EQ(PointsByRank(), (std::vector<std::int32_t>{100, 90, 80, 70, 60, 50, 40, 30, 20, 15}));
  EXPECT_EQ(NameText(table.Table().Slot(10)), "last");
  EXPECT_EQ(SlotsInState(kSlotNewest), 1);
}

// The tie with rank 10 goes to the older entry, so no name is asked for and nothing is written.
TEST_F(AddHiscoreTest, ResultBelowAFullTableOnlyShowsTheTable) {
  FillTable();
  const auto fileBefore = ReadBytes(File());
  const auto tableBefore = EncodeTable(table.Table());
  EXPECT_EQ(Add({10, 20, 5}), 0) << "equal to rank 10 in everything stays below it";
  EXPECT_EQ(window.calls, "show ");
  EXPECT_EQ(EncodeTable(table.Table()), tableBefore) << "the bold mark stays where it was";
  EXPECT_EQ(ReadBytes(File()), fileBefore);
}

// 55 points would have ranked sixth, between 60 and 50, so both the order of the entries and their
// marks are at stake when the dialog is cancelled.
TEST_F(AddHiscoreTest, CancelledNameDialogLeavesTableAndFileAsTheyWere) {
  FillTable();
  const auto fileBefore = ReadBytes(File());
  const auto tableBefore = EncodeTable(table.Table());
  EXPECT_EQ(Add({55, 20, 5}, false), 0);
  EXPECT_EQ(window.calls, "ask ") << "the table window is not shown";
  EXPECT_EQ(EncodeTable(table.Table()), tableBefore) << "the former State marks come back too";
  EXPECT_EQ(table.Table().Slot(10).State, kSlotNewest) << "the last entry made keeps its mark";
  EXPECT_EQ(ReadBytes(File()), fileBefore);
}

TEST_F(AddHiscoreTest, CancelledFirstResultWritesNoFile) {
  EXPECT_EQ(Add({1, 1, 1}, false), 0);
  EXPECT_EQ(window.calls, "init ask ");
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(table.Table().Slot(1).State, kSlotEmpty);
}

// The second store shares only the folder with the first, so equal encodings show that everything
// came through the file, the newest mark included.
TEST_F(AddHiscoreTest, SavedTableLoadsBackInTheNextRun) {
  FillTable();
  Add({-7, 300, kGameWon}, true, "Ёжик");
  HiscoreStore nextRun = HiscoresIn(dir.path());
  nextRun.Load();
  EXPECT_EQ(EncodeTable(nextRun.Table()), EncodeTable(table.Table()));
  EXPECT_EQ(NameText(nextRun.Table().Slot(1)), "Ёжик");
}

TEST_F(AddHiscoreTest, WrittenFileHasEveryFieldAtItsOffset) {
  Add({-2, 0x1234, 6}, true, "Яя");
  const auto bytes = ReadBytes(File());
  ASSERT_EQ(bytes.size(), kHiscoreFileBytes);
  auto u16 = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
  // The halves are widened to unsigned before the shift, because u16 yields an int and 0xFFFF
  // shifted by 16 does not fit in one.
  auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at)) | (std::uint32_t(u16(at + 2)) << 16); };

  const SystemInfo system = ReadSystemInfo();
  EXPECT_EQ(u32(0), system.PlatformId);
  EXPECT_EQ(u32(4), system.OsMajor);
  EXPECT_EQ(u32(12), system.OsBuild);
  EXPECT_EQ(u32(16), system.CpuType);
  EXPECT_EQ(u16(22), system.CpuRevision);
  // The checksum sits inside the 28-byte header and covers only what follows it.
  EXPECT_EQ(u16(24), Crc16Xmodem(std::span(bytes).subspan(28)));

  const std::size_t e = 28;  // slot 1
  EXPECT_EQ(bytes[e + 0], kSlotNewest);
  EXPECT_EQ(bytes[e + 1], 0);
  EXPECT_EQ(bytes[e + 2], 1);
  // The clock is read after the entry was stamped, so the year may differ by one around New Year;
  // the other time fields are checked only for range.
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  EXPECT_NEAR(u16(e + 4), local->tm_year + 1900, 1) << "year";
  EXPECT_GE(u16(e + 6), 1) << "month";
  EXPECT_LE(u16(e + 6), 12);
  EXPECT_LE(u16(e + 8), 6) << "day of week";
  EXPECT_LT(u16(e + 18), 1000) << "millisecond";
  EXPECT_EQ(u32(e + 20), 0u);
  EXPECT_EQ(bytes[e + 24], 6);
  EXPECT_EQ(u16(e + 26), 0x1234);
  // -2 in two's complement, low byte first in the file.
  EXPECT_EQ(u32(e + 28), 0xFFFFFFFEu);
  EXPECT_EQ(bytes[e + 32], 2);
  EXPECT_EQ(bytes[e + 33], 0xDF);
  EXPECT_EQ(bytes[e + 34], 0xFF);
  // A slot takes 56 bytes, so everything past slot 1 belongs to ranks never filled.
  EXPECT_TRUE(std::all_of(bytes.begin() + e + 56, bytes.end(), [](std::uint8_t b) { return b == 0; }));
}

// A stored slot whose meaningless bytes all hold something.
std::vector<std::uint8_t> FileWithOddBytes() {
  HiscoreTable source;
  THiscEntry& entry = source.Slot(1);
  // Replaces the whole entry, so it has to come before the padding and name bytes are set.
  entry = Recorded(4, 30, 40, kSlotNewest);
  entry.Padding1 = 0xA1;
  entry.Padding2 = 0xA2;
  std::fill(std::begin(entry.Padding3), std::end(entry.Padding3), 0xA3);
  // Filled before SetName, which overwrites just the three bytes of "Bob" and leaves 'z' in the
  // other seventeen.
  std::fill(std::begin(entry.Name), std::end(entry.Name), 'z');
  SetName(entry, "Bob");
  entry.Reserved1 = 7;
  entry.Stamp.Year = 1999;
  return testing::HiscoreFileOf(source);
}

// The file is put in place before the first offer so that it gets loaded. 50 points beat the
// stored 30 in the same game, which moves the old entry from byte 28 to byte 84.
TEST_F(AddHiscoreTest, PaddingAndUnusedNameBytesTravelWithTheirSlot) {
  const auto original = FileWithOddBytes();
  WriteBytes(File(), original);
  EXPECT_EQ(Add({50, 1, 4}), 1);
  const auto saved = ReadBytes(File());
  ASSERT_EQ(saved.size(), kHiscoreFileBytes);
  // The old entry, now at rank 2, is stored byte for byte but for its State.
  std::vector<std::uint8_t> expected(original.begin() + 28, original.begin() + 28 + 56);
  expected[0] = kSlotRecorded;
  EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 28 + 56, saved.begin() + 28 + 112), expected);
}

// Both patterns give every byte of a record a different value, even after wrapping at 256, so a
// lost or swapped field would show. In the header, bytes 24 and 25 are 0x11 * 25 and 0x11 * 26 cut
// to 0xA9 and 0xBA, hence 0xBAA9.
TEST(HiscoreRecords, DecodeAndEncodeKeepEveryByte) {
  std::array<std::uint8_t, kEntryBytes> entryBytes;
  for (std::size_t i = 0; i < entryBytes.size(); ++i) entryBytes[i] = static_cast<std::uint8_t>(0x80 + 3 * i);
  std::array<std::uint8_t, kEntryBytes> entryAgain{};
  EncodeEntry(DecodeEntry(entryBytes), entryAgain);
  EXPECT_EQ(entryAgain, entryBytes);

  std::array<std::uint8_t, kHeaderBytes> headerBytes;
  for (std::size_t i = 0; i < headerBytes.size(); ++i) headerBytes[i] = static_cast<std::uint8_t>(0x11 * (i + 1));
  std::array<std::uint8_t, kHeaderBytes> headerAgain{};
  EncodeHeader(DecodeHeader(headerBytes), headerAgain);
  EXPECT_EQ(headerAgain, headerBytes);
  EXPECT_EQ(DecodeHeader(headerBytes).Crc, 0xBAA9) << "little-endian at offset 24";
}

// The steps build on one another: the long name fills all twenty bytes, the short one replaces the
// first two, and the empty one changes only the length. The last check therefore reads "Ян"
// followed by the rest of the long name.
TEST(HiscoreNames, StoresTwentyCharactersAndKeepsTheBytesAfterThem) {
  THiscEntry entry{};
  std::fill(std::begin(entry.Name), std::end(entry.Name), 'x');
  SetName(entry, "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧ");  // 24 characters
  EXPECT_EQ(entry.NameLength, 20);
  EXPECT_EQ(NameText(entry), "АБВГДЕЖЗИЙКЛМНОПРСТУ");

  SetName(entry, "Ян");
  EXPECT_EQ(entry.NameLength, 2);
  EXPECT_EQ(entry.Name[2], 0xC2) << "the bytes after the name keep what they held";
  SetName(entry, "");
  EXPECT_EQ(entry.NameLength, 0);
  EXPECT_EQ(NameText(entry), "");

  entry.NameLength = 200;  // from a foreign file
  EXPECT_EQ(NameText(entry), "ЯнВГДЕЖЗИЙКЛМНОПРСТУ") << "a length over 20 reads as 20";
}

}  // namespace
}  // namespace bramblox
