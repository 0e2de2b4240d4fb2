/*
 * Exercises loading and saving of the high-score file with damaged, short and odd files and with
 * writes that fail. A test prepares Hiscores.dat in a temporary folder, lets the store load it or
 * offers a result through a scripted window, then looks at the table in memory and at what is left
 * in the folder. The two are checked apart, because a result can enter the table in memory
 * although its save fails.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "core/game/records_offer.h"
#include "core/records/durable_folder.h"
#include "core/records/hiscore_codec.h"
#include "core/records/hiscore_store.h"
#include "support/hiscore_files.h"
#include "support/hiscore_test_window.h"
#include "support/temp_dir.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::GoodHiscoreFile;
using testing::HiscoresIn;
using testing::OfferResult;
using testing::ReadBytes;
using testing::ScriptedHiscoreWindow;
using testing::TempDir;
using testing::WriteBytes;

class HiscoreFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir.path() / "Hiscores.dat"; }

  bool AllEmpty() const {
    for (int n = 1; n <= kScratchSlot; ++n) {
      if (table.Table().Slot(n).State != kSlotEmpty) return false;
    }
    return true;
  }

  // Clears the call log first, so that window.calls afterwards describes this offer alone. The
  // save's outcome is dropped; a test that needs the cause calls OfferResult itself.
  int Add(std::int32_t points, std::uint16_t moves, std::uint8_t game) {
    window.calls.clear();
    return OfferResult({table, window}, points, moves, game).rank;
  }

  // The order matters: the store is built from the folder's path and the window from the store.
  // They are destroyed in reverse, so the folder outlives both.
  TempDir dir;
  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window{table};
};

TEST_F(HiscoreFileTest, GoodFileLoadsAndExtraBytesAreIgnored) {
  for (const std::size_t extra : {0u, 1u, 5000u}) {
    auto bytes = GoodHiscoreFile();
    bytes.resize(bytes.size() + extra, 0xEE);
    WriteBytes(File(), bytes);
    table.Load();
    EXPECT_EQ(table.Table().Slot(1).State, kSlotNewest) << extra << " bytes after the table";
    EXPECT_EQ(NameText(table.Table().Slot(1)), "Bob");
    EXPECT_EQ(table.Table().Slot(1).Points, 30);
  }
}

// One flipped bit is enough to reject the file. Rejecting empties the State of the slots but
// leaves the other fields as they were read, hence Bob's name is still there.
TEST_F(HiscoreFileTest, DamagedFileLoadsEmptyButKeepsItsBytes) {
  for (const std::size_t at : {std::size_t{24}, kHeaderBytes + 29, kHiscoreFileBytes - 1}) {
    auto bytes = GoodHiscoreFile();
    bytes[at] ^= 0x01;
    WriteBytes(File(), bytes);
    table.Load();
    EXPECT_TRUE(AllEmpty()) << "byte " << at << " changed";
    EXPECT_EQ(NameText(table.Table().Slot(1)), "Bob") << "the bytes stay behind State 0";
  }
}

TEST_F(HiscoreFileTest, ShortFileLoadsEmptyAndKeepsWhatItDidNotReach) {
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{10}, kHeaderBytes, std::size_t{300}, kHiscoreFileBytes - 1}) {
    // Slot 10 is filled anew for each size. An empty State afterwards therefore comes from the
    // load, and 999 points mean that the file ended before that slot; one byte short of the full
    // length, its points have been read and are 0.
    table.Table().Slot(10).State = kSlotRecorded;
    table.Table().Slot(10).Points = 999;
    auto bytes = GoodHiscoreFile();
    bytes.resize(size);
    WriteBytes(File(), bytes);
    table.Load();
    EXPECT_TRUE(AllEmpty()) << size << " bytes";
    EXPECT_EQ(table.Table().Slot(10).Points, size == kHiscoreFileBytes - 1 ? 0 : 999) << size << " bytes";
    if (size >= 300) {
      EXPECT_EQ(table.Table().Slot(1).Points, 30) << "read before the file ended";
    }
  }
}

TEST_F(HiscoreFileTest, ZeroFileWithZeroChecksumIsAnEmptyTable) {
  WriteBytes(File(), std::vector<std::uint8_t>(kHiscoreFileBytes, 0));
  table.Load();
  EXPECT_TRUE(AllEmpty());
  EXPECT_EQ(EncodeTable(table.Table()), EncodeTable(HiscoreTable()));
}

// Things at the file's path that are no file; loading must neither fail nor
// hang, and saving must leave them alone.
struct OddPath {
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
};

// GoogleTest finds this overload by the argument's type and prints the text in place of the
// object's bytes.
void PrintTo(const OddPath& c, std::ostream* os) { *os << c.what; }

// HiscoreFileTest is a Test already, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class OddHiscorePath : public HiscoreFileTest, public ::testing::WithParamInterface<OddPath> {};

TEST_P(OddHiscorePath, LoadsEmptyAndSurvivesASave) {
  GetParam().make(File());
  // symlink_status looks at the link itself, so a link that was replaced by a file would be
  // noticed.
  const auto before = std::filesystem::symlink_status(File()).type();
  table.Load();
  EXPECT_TRUE(AllEmpty());
  EXPECT_EQ(Add(5, 5, 5), 1);
  EXPECT_EQ(window.calls, "init ask put show ") << "the entry is shown although it could not be saved";
  EXPECT_EQ(table.Table().Slot(1).State, kSlotNewest);
  EXPECT_EQ(std::filesystem::symlink_status(File()).type(), before);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"});
}

// /dev/zero has no end, and a plain open of a fifo for reading blocks until a writer comes, so a
// load that did not mind the file's type could hang on either.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddHiscorePath,
    ::testing::Values(OddPath{"directory", [](const auto& p) { std::filesystem::create_directory(p); }},
                      OddPath{"symlink to /dev/zero",
                              [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
                      OddPath{"dangling symlink into a missing directory",
                              [](const auto& p) { std::filesystem::create_symlink("/nonexistent/dir/x", p); }},
                      OddPath{"fifo", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }}),
    [](const auto& test) { return testing::TestName(test.param.what); });

// A link at the name is never followed, even the player's own: what the
// save checks must be what it writes, whoever else writes in the folder.
TEST_F(HiscoreFileTest, SaveRefusesASymlinkAndLeavesTheFileItPointsAt) {
  TempDir elsewhere;
  const auto target = elsewhere.path() / "scores.bin";
  // The target is a good table, so its contents give no reason to refuse the save; the link does.
  WriteBytes(target, GoodHiscoreFile());
  std::filesystem::create_symlink(target, File());
  window.answer = {true, "Eve"};
  const AddHiscoreResult added = OfferResult({table, window}, 50, 1, 4);
  ASSERT_TRUE(added.unsaved);
  EXPECT_EQ(added.unsaved->cause, SaveCause::LinkAtName);
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(ReadBytes(target), GoodHiscoreFile());
  EXPECT_EQ(elsewhere.Entries().size(), 1u) << "nothing is written beside the target";
}

// Writes are cut short by a file size limit, the way a full disk cuts them;
// this works for root too, who may write anywhere.
class FileSizeLimit {
 public:
  // SIGXFSZ would end the process by default. Ignoring it, before the limit is set, makes a write
  // beyond the limit fail with an error instead. The soft limit alone is lowered, so the
  // destructor can raise it again without special rights.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The limit goes first, so that the old signal handler is not back while the limit still
  // applies.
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
  const auto old = GoodHiscoreFile();
  WriteBytes(File(), old);
  int reached = 0;
  {
    const FileSizeLimit limit(100);
    reached = Add(50, 1, 4);
  }
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(window.calls, "init ask put show ") << "the failure is not reported";
  EXPECT_EQ(table.Table().Slot(1).Points, 50) << "the entry stays in the table";
  EXPECT_EQ(ReadBytes(File()), old);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"}) << "the cut-short file is removed";

  // Without the limit the save stores both new entries, 60 and 50 points, as the reread table
  // shows.
  EXPECT_EQ(Add(60, 1, 4), 1) << "the next save, with room again, goes through";
  HiscoreStore reread = HiscoresIn(dir.path());
  reread.Load();
  EXPECT_EQ(EncodeTable(reread.Table()), EncodeTable(table.Table()));
}

TEST_F(HiscoreFileTest, ReplaceReportsAFailedWrite) {
  const std::vector<std::uint8_t> bytes(kHiscoreFileBytes, 0x5A);
  {
    const FileSizeLimit limit(100);
    // A result that tests true is a failure; success gives back nothing.
    EXPECT_TRUE(ReplaceFile(File(), bytes));
  }
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_FALSE(ReplaceFile(File(), bytes));
  EXPECT_EQ(ReadBytes(File()), bytes);
}

TEST_F(HiscoreFileTest, ReplaceKeepsTheFilePermissions) {
  WriteBytes(File(), GoodHiscoreFile());
  // 0640 differs from what a newly created file usually gets, so the mode must have been carried
  // over.
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  EXPECT_FALSE(ReplaceFile(File(), std::vector<std::uint8_t>(kHiscoreFileBytes, 1)));
  EXPECT_EQ(std::filesystem::status(File()).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
}

}  // namespace
}  // namespace bramblox
