#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "core/game/records_offer.h"
#include "core/records/hiscore_file.h"
#include "core/records/hiscore_table.h"
#include "support/hiscore_test_window.h"
#include "support/temp_dir.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::ReadBytes;
using testing::ScriptedHiscoreWindow;
using testing::TempDir;
using testing::WriteBytes;

class HiscoreFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir.path() / "Hiscores.dat"; }

  // A good file: slot 1 "Bob", game 4, 30 points, 40 moves, the newest entry.
  static std::vector<std::uint8_t> GoodFile() {
    HiscoreTable source;
    THiscEntry& entry = source.Slot(1);
    entry.State = kSlotNewest;
    entry.Game = 4;
    entry.Points = 30;
    entry.Moves = 40;
    SetName(entry, "Bob");
    std::vector<std::uint8_t> bytes(kHiscoreFileBytes);
    const auto table = source.TableBytes();
    std::copy(table.begin(), table.end(), bytes.begin() + kHeaderBytes);
    const std::uint16_t crc = source.HiscoreCrc();
    bytes[24] = static_cast<std::uint8_t>(crc);
    bytes[25] = static_cast<std::uint8_t>(crc >> 8);
    return bytes;
  }

  bool AllEmpty() const {
    for (int n = 1; n <= kScratchSlot; ++n) {
      if (table.Slot(n).State != kSlotEmpty) return false;
    }
    return true;
  }

  int Add(std::int32_t points, std::uint16_t moves, std::uint8_t game) {
    window.calls.clear();
    return OfferResult({table, window}, points, moves, game).rank;
  }

  TempDir dir;
  HiscoreTable table{dir.path()};
  ScriptedHiscoreWindow window{table};
};

TEST_F(HiscoreFileTest, GoodFileLoadsAndExtraBytesAreIgnored) {
  for (const std::size_t extra : {0u, 1u, 5000u}) {
    auto bytes = GoodFile();
    bytes.resize(bytes.size() + extra, 0xEE);
    WriteBytes(File(), bytes);
    table.LoadHiscores();
    EXPECT_EQ(table.Slot(1).State, kSlotNewest) << extra << " bytes after the table";
    EXPECT_EQ(NameText(table.Slot(1)), "Bob");
    EXPECT_EQ(table.Slot(1).Points, 30);
  }
}

TEST_F(HiscoreFileTest, DamagedFileLoadsEmptyButKeepsItsBytes) {
  for (const std::size_t at : {std::size_t{24}, kHeaderBytes + 29, kHiscoreFileBytes - 1}) {
    auto bytes = GoodFile();
    bytes[at] ^= 0x01;
    WriteBytes(File(), bytes);
    table.LoadHiscores();
    EXPECT_TRUE(AllEmpty()) << "byte " << at << " changed";
    EXPECT_EQ(NameText(table.Slot(1)), "Bob") << "the bytes stay behind State 0";
  }
}

TEST_F(HiscoreFileTest, ShortFileLoadsEmptyAndKeepsWhatItDidNotReach) {
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{10}, kHeaderBytes, std::size_t{300}, kHiscoreFileBytes - 1}) {
    table.Slot(10).State = kSlotRecorded;
    table.Slot(10).Points = 999;
    auto bytes = GoodFile();
    bytes.resize(size);
    WriteBytes(File(), bytes);
    table.LoadHiscores();
    EXPECT_TRUE(AllEmpty()) << size << " bytes";
    EXPECT_EQ(table.Slot(10).Points, size == kHiscoreFileBytes - 1 ? 0 : 999) << size << " bytes";
    if (size >= 300) {
      EXPECT_EQ(table.Slot(1).Points, 30) << "read before the file ended";
    }
  }
}

TEST_F(HiscoreFileTest, ZeroFileWithZeroChecksumIsAnEmptyTable) {
  WriteBytes(File(), std::vector<std::uint8_t>(kHiscoreFileBytes, 0));
  table.LoadHiscores();
  EXPECT_TRUE(AllEmpty());
  EXPECT_EQ(table.TableBytes(), HiscoreTable().TableBytes());
}

// Things at the file's path that are no file; loading must neither fail nor
// hang, and saving must leave them alone.
struct OddPath {
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const OddPath& c, std::ostream* os) { *os << c.what; }

class OddHiscorePath : public HiscoreFileTest, public ::testing::WithParamInterface<OddPath> {};

TEST_P(OddHiscorePath, LoadsEmptyAndSurvivesASave) {
  GetParam().make(File());
  const auto before = std::filesystem::symlink_status(File()).type();
  table.LoadHiscores();
  EXPECT_TRUE(AllEmpty());
  EXPECT_EQ(Add(5, 5, 5), 1);
  EXPECT_EQ(window.calls, "init ask put show ") << "the entry is shown although it could not be saved";
  EXPECT_EQ(table.Slot(1).State, kSlotNewest);
  EXPECT_EQ(std::filesystem::symlink_status(File()).type(), before);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddHiscorePath,
    ::testing::Values(OddPath{"directory", [](const auto& p) { std::filesystem::create_directory(p); }},
                      OddPath{"symlink to /dev/zero",
                              [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
                      OddPath{"dangling symlink into a missing directory",
                              [](const auto& p) { std::filesystem::create_symlink("/nonexistent/dir/x", p); }},
                      OddPath{"fifo", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }}),
    [](const auto& test) { return testing::TestName(test.param.what); });

TEST_F(HiscoreFileTest, SaveThroughASymlinkReplacesTheFileItPointsAt) {
  TempDir elsewhere;
  const auto target = elsewhere.path() / "scores.bin";
  WriteBytes(target, GoodFile());
  std::filesystem::create_symlink(target, File());
  EXPECT_EQ(Add(50, 1, 4), 1);
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  HiscoreTable reread(elsewhere.path());
  WriteBytes(elsewhere.path() / "Hiscores.dat", ReadBytes(target));
  reread.LoadHiscores();
  EXPECT_EQ(reread.Slot(1).Points, 50);
  EXPECT_EQ(NameText(reread.Slot(2)), "Bob");
  EXPECT_EQ(elsewhere.Entries().size(), 2u) << "no temporary file is left beside the target";
}

// Writes are cut short by a file size limit, the way a full disk cuts them;
// this works for root too, who may write anywhere.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(HiscoreFileTest, WriteFailingHalfWayKeepsTheOldFile) {
  const auto old = GoodFile();
  WriteBytes(File(), old);
  int reached = 0;
  {
    const FileSizeLimit limit(100);
    reached = Add(50, 1, 4);
  }
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(window.calls, "init ask put show ") << "the failure is not reported";
  EXPECT_EQ(table.Slot(1).Points, 50) << "the entry stays in the table";
  EXPECT_EQ(ReadBytes(File()), old);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"}) << "the cut-short file is removed";

  EXPECT_EQ(Add(60, 1, 4), 1) << "the next save, with room again, goes through";
  HiscoreTable reread(dir.path());
  reread.LoadHiscores();
  EXPECT_EQ(reread.TableBytes(), table.TableBytes());
}

TEST_F(HiscoreFileTest, ReplaceReportsAFailedWrite) {
  const std::vector<std::uint8_t> bytes(kHiscoreFileBytes, 0x5A);
  {
    const FileSizeLimit limit(100);
    EXPECT_FALSE(ReplaceHiscoreFile(File(), bytes));
  }
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_TRUE(ReplaceHiscoreFile(File(), bytes));
  EXPECT_EQ(ReadBytes(File()), bytes);
}

TEST_F(HiscoreFileTest, ReplaceKeepsTheFilePermissions) {
  WriteBytes(File(), GoodFile());
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  EXPECT_TRUE(ReplaceHiscoreFile(File(), std::vector<std::uint8_t>(kHiscoreFileBytes, 1)));
  EXPECT_EQ(std::filesystem::status(File()).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
}

}  // namespace
}  // namespace bramblox
