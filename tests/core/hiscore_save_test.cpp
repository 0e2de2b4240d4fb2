// Saves of the high-score table that can go wrong: a failed save is reported
// with its cause, two running copies keep each other's records, a file that
// did not load is kept, the save itself is durable and leaves nothing
// behind, and no link that another user planted decides where it goes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <thread>

#include "core/game/records_offer.h"
#include "core/records/durable_folder.h"
#include "core/records/hiscore_codec.h"
#include "core/records/hiscore_store.h"
#include "core/records/save_failure.h"
#include "support/file_size_limit.h"
#include "support/hiscore_files.h"
#include "support/hiscore_test_window.h"
#include "support/temp_dir.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::GoodHiscoreFile;
using testing::HiscoresIn;
using testing::OfferResult;
using testing::ReadBytes;
using testing::ScriptedHiscoreWindow;
using testing::TempDir;
using testing::WriteBytes;

// Both sides of a comparison go through here, so the order in which a directory lists its entries
// does not matter, while a name too many still shows.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Holds the lock of the table in dir the way another running copy does
// while it saves.
class OtherCopyHoldsTheLock {
 public:
  // The lock lasts as long as folder_, so destroying this object is how a test lets go of it. Lock
  // gives back a failure or nothing; with a wait of 0 the expectation fails at once if the lock is
  // taken already.
  explicit OtherCopyHoldsTheLock(const fs::path& dir) : folder_(dir) {
    EXPECT_FALSE(folder_.Lock("Hiscores.dat", std::chrono::milliseconds(0)));
  }

 private:
  DurableFolder folder_;
};

// ---------------------------------------------------------------------------
// 1. A failed save is reported, with its cause; the entry stays in memory.

struct FailingSave {
  const char* what;
  SaveCause cause;
  // Makes the save fail; what it gives back is held while the result is
  // offered (a limit, a lock).
  std::function<std::shared_ptr<void>(const fs::path& dir)> make;
  // Permission bits do not stop root, so a case that relies on them is skipped when the tests run
  // as root.
  bool rootBypasses = false;
  std::vector<std::string> left{"Hiscores.dat"};  // the directory's entries afterwards
};

void PrintTo(const FailingSave& c, std::ostream* os) { *os << c.what; }

class FailedSave : public ::testing::TestWithParam<FailingSave> {
 protected:
  TempDir dir;
  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window{table};
};

TEST_P(FailedSave, IsReportedWithItsCauseAndTheEntryStaysInTheTable) {
  const FailingSave& c = GetParam();
  if (c.rootBypasses && geteuid() == 0) GTEST_SKIP() << "root writes there all the same: " << c.what;
  const fs::path file = dir.path() / "Hiscores.dat";
  // The obstacle has to stand while the result is offered, so its owner lives in this variable.
  // Cases whose obstacle is something on disk give back nullptr and have nothing to release.
  std::shared_ptr<void> held = c.make(dir.path());
  // Read after make has run, since in some cases make writes the good file. Asking for a regular
  // file first keeps the test from opening a fifo, where a read could block.
  const auto fileBefore = fs::is_regular_file(file) ? ReadBytes(file) : std::vector<std::uint8_t>{};
  // Shortened for the case in which another copy holds the lock throughout, so that the save gives
  // up soon.
  table.SetLockWait(std::chrono::milliseconds(50));

  const AddHiscoreResult added = OfferResult({table, window}, 9000, 12, kGameWon);
  // Let go before the checks: the size limit applies to the whole process, and the other copy's
  // lock file must be gone before the folder is listed.
  held.reset();

  ASSERT_TRUE(added.unsaved) << c.what;
  EXPECT_EQ(added.unsaved->cause, c.cause) << SaveFailureReason(added.unsaved->cause);
  EXPECT_EQ(added.rank, 1);
  EXPECT_EQ(window.calls, "init ask put show ") << "the table window shows the entry";
  EXPECT_EQ(table.Table().Slot(1).State, kSlotNewest) << "the entry stays in the table in memory";
  EXPECT_EQ(table.Table().Slot(1).Points, 9000);
  if (fs::is_regular_file(file)) {
    EXPECT_EQ(ReadBytes(file), fileBefore) << "the stored table is untouched";
  }
  // The read-only directory case took the write permission away; with it back, the folder can be
  // emptied and removed.
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(Sorted(dir.Entries()), Sorted(c.left)) << "no temporary or lock file is left";
}

// The last two fields default to false and to a folder that holds just Hiscores.dat. Cases that
// end without a table file list what is left instead: nothing, or the directory at the lock's
// name.
INSTANTIATE_TEST_SUITE_P(ByCause, FailedSave,
                         ::testing::Values(FailingSave{"a directory at the path", SaveCause::NotAFile,
                                                       [](const fs::path& d) {
                                                         fs::create_directory(d / "Hiscores.dat");
                                                         return nullptr;
                                                       }},
                                           FailingSave{"a fifo at the path", SaveCause::NotAFile,
                                                       [](const fs::path& d) {
                                                         // EXPECT rather than ASSERT, because ASSERT returns
                                                         // without a value and this lambda has to return one.
                                                         EXPECT_EQ(mkfifo((d / "Hiscores.dat").c_str(), 0600), 0);
                                                         return nullptr;
                                                       }},
                                           FailingSave{"a dangling symlink at the path", SaveCause::LinkAtName,
                                                       [](const fs::path& d) {
                                                         fs::create_symlink("/nonexistent/dir/x", d / "Hiscores.dat");
                                                         return nullptr;
                                                       }},
                                           FailingSave{
                                               "the file size limit, no file yet",
                                               SaveCause::FileTooLarge,
                                               [](const fs::path&) { return std::make_shared<FileSizeLimit>(100); },
                                               false,
                                               {}},
                                           FailingSave{"the file size limit over a good file", SaveCause::FileTooLarge,
                                                       [](const fs::path& d) {
                                                         WriteBytes(d / "Hiscores.dat", GoodHiscoreFile());
                                                         return std::make_shared<FileSizeLimit>(100);
                                                       }},
                                           FailingSave{"a file size limit of 0", SaveCause::FileTooLarge,
                                                       [](const fs::path& d) {
                                                         WriteBytes(d / "Hiscores.dat", GoodHiscoreFile());
                                                         return std::make_shared<FileSizeLimit>(0);
                                                       }},
                                           FailingSave{"another copy holding the lock", SaveCause::Locked,
                                                       [](const fs::path& d) {
                                                         WriteBytes(d / "Hiscores.dat", GoodHiscoreFile());
                                                         return std::make_shared<OtherCopyHoldsTheLock>(d);
                                                       }},
                                           FailingSave{"a directory at the lock's name",
                                                       SaveCause::NotAFile,
                                                       [](const fs::path& d) {
                                                         // The lock's name belongs to a directory, which is a
                                                         // different cause from Locked: waiting would not
                                                         // help. The save gives up before it writes a table,
                                                         // so the directory is the one entry left.
                                                         fs::create_directory(d / "Hiscores.dat.lock");
                                                         return nullptr;
                                                       },
                                                       false,
                                                       {"Hiscores.dat.lock"}},
                                           FailingSave{"a read-only file", SaveCause::ReadOnly,
                                                       [](const fs::path& d) {
                                                         WriteBytes(d / "Hiscores.dat", GoodHiscoreFile());
                                                         // The folder itself stays writable, so a rename over
                                                         // the file would succeed whatever the file's own
                                                         // mode. The save respects that mode and reports
                                                         // ReadOnly, as opposed to NoAccess for a folder that
                                                         // takes no new entries.
                                                         fs::permissions(d / "Hiscores.dat", fs::perms::owner_read);
                                                         return nullptr;
                                                       },
                                                       true},
                                           FailingSave{"a read-only directory",
                                                       SaveCause::NoAccess,
                                                       [](const fs::path& d) {
                                                         fs::permissions(d,
                                                                         fs::perms::owner_read | fs::perms::owner_exec);
                                                         return nullptr;
                                                       },
                                                       true,
                                                       {}}),
                         [](const auto& test) { return testing::TestName(test.param.what); });

// The set drops equal texts, so its size falls below the number of causes as soon as two of them
// share a reason. The list is written out by hand: a value added to SaveCause is covered here once
// it is added to the list as well.
TEST(SaveFailureTexts, EveryCauseHasAReasonOfItsOwn) {
  const SaveCause causes[] = {
      SaveCause::NotAFile, SaveCause::ReadOnly,   SaveCause::NoAccess,   SaveCause::DiskFull, SaveCause::FileTooLarge,
      SaveCause::Locked,   SaveCause::LinkAtName, SaveCause::LinkAtLock, SaveCause::NoFolder, SaveCause::IoError};
  std::vector<std::string> reasons;
  for (const SaveCause cause : causes) reasons.emplace_back(SaveFailureReason(cause));
  EXPECT_EQ(SaveFailureReason(SaveCause::DiskFull), "no space left on device");
  EXPECT_EQ(std::set<std::string>(reasons.begin(), reasons.end()).size(), std::size(causes)) << "each its own";
}

// The first result, 100 points, reaches the table in memory but no file. The second, 50 points,
// gets rank 2, so the save counts the earlier entry instead of taking the table from disk alone. A
// fresh store then reads both.
TEST(FailedSaveThenRoom, TheNextSaveStoresTheUnsavedEntryToo) {
  TempDir dir;
  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window(table);
  {
    const FileSizeLimit limit(0);
    EXPECT_TRUE(OfferResult({table, window}, 100, 1, 3).unsaved);
  }
  const AddHiscoreResult added = OfferResult({table, window}, 50, 1, 3);
  EXPECT_FALSE(added.unsaved);
  EXPECT_EQ(added.rank, 2);
  HiscoreStore nextRun = HiscoresIn(dir.path());
  nextRun.Load();
  EXPECT_EQ(nextRun.Table().Slot(1).Points, 100);
  EXPECT_EQ(nextRun.Table().Slot(2).Points, 50);
}

// Ulimit -f used to end the process with SIGXFSZ, leaving the temporary file.
TEST(FileSizeSignal, DoesNotEndTheProcess) {
  // EXPECT_EXIT runs the block in a child process, so a signal that ends it fails this test and
  // not the whole run. The block first sets SIGXFSZ back to its default action, which is to end
  // the process. It exits with 0 if the save reported FileTooLarge and left the folder empty, with
  // 3 otherwise.
  TempDir dir;
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        HiscoreStore table = HiscoresIn(dir.path());
        ScriptedHiscoreWindow window(table);
        const FileSizeLimit limit(10);
        const AddHiscoreResult added = OfferResult({table, window}, 1, 1, 1);
        std::exit(added.unsaved && added.unsaved->cause == SaveCause::FileTooLarge && dir.Entries().empty() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------------------
// 2. Two running copies: each save ranks its result into what is on disk.

struct Offer {
  char copy;  // 'A' or 'B'
  std::int32_t points;
  const char* name;
  int rank;  // the rank it reaches in the file
};

struct TwoCopiesCase {
  const char* what;
  std::vector<Offer> offers;
  std::vector<std::string> names;  // the file's table by rank afterwards
};

void PrintTo(const TwoCopiesCase& c, std::ostream* os) { *os << c.what; }

class TwoCopies : public ::testing::TestWithParam<TwoCopiesCase> {
 protected:
  TempDir dir;
  // Two stores on one folder stand for two running copies. What one knows of the other's records
  // has to come from disk at save time.
  HiscoreStore a = HiscoresIn(dir.path()), b = HiscoresIn(dir.path());
  ScriptedHiscoreWindow windowA{a}, windowB{b};
};

// Both copies load before the first offer, so one works from an outdated table once the other has
// saved. Writing that table as it stands would wipe out the other's records; ranking the result
// into what is on disk keeps them, which a fresh store confirms from the file.
TEST_P(TwoCopies, SavingInTurnLosesNoRecord) {
  const TwoCopiesCase& c = GetParam();
  windowA.ReadRecords();  // both copies start, and load the table, before either saves
  windowB.ReadRecords();
  for (const Offer& offer : c.offers) {
    HiscoreStore& table = offer.copy == 'A' ? a : b;
    ScriptedHiscoreWindow& window = offer.copy == 'A' ? windowA : windowB;
    window.answer = {true, offer.name};
    const AddHiscoreResult added = OfferResult({table, window}, offer.points, 10, 5);
    EXPECT_FALSE(added.unsaved) << offer.name;
    EXPECT_EQ(added.rank, offer.rank) << offer.name;
  }
  HiscoreStore nextRun = HiscoresIn(dir.path());
  nextRun.Load();
  std::vector<std::string> names;
  int newest = 0;
  for (int n = 1; n <= kTableSlots && nextRun.Table().Slot(n).State != kSlotEmpty; ++n) {
    names.push_back(NameText(nextRun.Table().Slot(n)));
    // The comparison counts as 0 or 1. Both copies mark their own last entry as newest, so a save
    // has to turn the other's older mark into an ordinary record. When the last offer gets rank 0,
    // the mark stays where it was.
    newest += nextRun.Table().Slot(n).State == kSlotNewest;
  }
  EXPECT_EQ(names, c.names);
  EXPECT_EQ(newest, 1) << "one entry in bold, the last one made";
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"});
}

// Fills the table from one copy with falling points: 1000, 990 and so on down to 910, which reach
// ranks 1 to 10 in turn.
std::vector<Offer> TenOf(char copy) {
  std::vector<Offer> offers;
  static const char* names[] = {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"};
  for (int i = 0; i < 10; ++i) offers.push_back({copy, 1000 - 10 * i, names[i], i + 1});
  return offers;
}

std::vector<Offer> Then(std::vector<Offer> offers, std::initializer_list<Offer> more) {
  offers.insert(offers.end(), more);
  return offers;
}

// In the last case 925 points fall between t8 with 930 and t9 with 920. The result takes rank 9,
// t9 moves down to 10, and t10 with 910 drops out. In the case before it, 5 points stay below 910,
// so the result gets rank 0 and the file keeps its ten.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoCopies,
    ::testing::Values(TwoCopiesCase{"the better record of the first copy survives the second's save",
                                    {{'A', 9000, "ALICE", 1}, {'B', 100, "BOB", 2}},
                                    {"ALICE", "BOB"}},
                      TwoCopiesCase{"saves in turn interleave",
                                    {{'A', 10, "a1", 1}, {'B', 20, "b1", 1}, {'A', 30, "a2", 1}, {'B', 5, "b2", 4}},
                                    {"a2", "b1", "a1", "b2"}},
                      TwoCopiesCase{"one copy alone ranks as before",
                                    {{'A', 10, "a1", 1}, {'A', 30, "a2", 1}, {'A', 20, "a3", 2}},
                                    {"a2", "a3", "a1"}},
                      TwoCopiesCase{"a result that the other copy's full table leaves out",
                                    Then(TenOf('A'), {{'B', 5, "late", 0}}),
                                    {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"}},
                      TwoCopiesCase{"a result that drops the other copy's tenth",
                                    Then(TenOf('A'), {{'B', 925, "b", 9}}),
                                    {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "b", "t9"}}),
    [](const auto& test) { return testing::TestName(test.param.what); });

// Copy b loaded its table before ALICE was saved. Its own save brings her entry into its memory
// too, as an ordinary record, while BOB carries the newest mark; after that, memory and file
// encode to the same bytes.
TEST(TwoCopiesShow, TheTableInMemoryBecomesWhatIsOnDisk) {
  TempDir dir;
  HiscoreStore a = HiscoresIn(dir.path()), b = HiscoresIn(dir.path());
  ScriptedHiscoreWindow windowA(a), windowB(b);
  windowA.ReadRecords();
  windowB.ReadRecords();
  windowA.answer = {true, "ALICE"};
  OfferResult({a, windowA}, 9000, 1, kGameWon);
  windowB.answer = {true, "BOB"};
  OfferResult({b, windowB}, 100, 1, kGameWon);
  EXPECT_EQ(NameText(b.Table().Slot(1)), "ALICE");
  EXPECT_EQ(b.Table().Slot(1).State, kSlotRecorded);
  EXPECT_EQ(NameText(b.Table().Slot(2)), "BOB");
  EXPECT_EQ(b.Table().Slot(2).State, kSlotNewest);
  HiscoreStore nextRun = HiscoresIn(dir.path());
  nextRun.Load();
  EXPECT_EQ(EncodeTable(nextRun.Table()), EncodeTable(b.Table()));
}

// The child takes the lock and kills itself, so no destructor tidies up and the lock file stays.
// The save then goes through even with a wait of 0: the file's presence alone does not count as a
// held lock.
TEST(HiscoreLock, ALockFileLeftByACopyThatDiedDoesNotStopTheSave) {
  TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DurableFolder folder(dir.path());
    // _exit skips the exit handlers inherited from the test program. Status 2 means that the lock
    // could not be taken, which the parent notices because it expects a death by signal.
    if (folder.Lock("Hiscores.dat", std::chrono::milliseconds(0))) _exit(2);
    raise(SIGKILL);  // dies holding it, the file left behind
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(fs::exists(dir.path() / "Hiscores.dat.lock"));

  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window(table);
  table.SetLockWait(std::chrono::milliseconds(0));
  const AddHiscoreResult added = OfferResult({table, window}, 1, 1, 1);
  EXPECT_FALSE(added.unsaved);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"}) << "the stale lock file went with the save";
}

// The other copy has the lock before the save starts and gives it up after about 200 ms from a
// second thread. SetLockWait is not called, so the store's own wait has to outlast that.
TEST(HiscoreLock, ASaveWaitsForTheCopyThatHoldsTheLock) {
  TempDir dir;
  auto other = std::make_unique<OtherCopyHoldsTheLock>(dir.path());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.reset();
  });
  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window(table);
  const auto start = std::chrono::steady_clock::now();
  const AddHiscoreResult added = OfferResult({table, window}, 1, 1, 1);
  const auto waited = std::chrono::steady_clock::now() - start;
  // The thread uses other by reference, and a std::thread destroyed while still joinable ends the
  // program, so it is joined before the checks.
  release.join();
  EXPECT_FALSE(added.unsaved);
  // 150 and not 200, because the thread's sleep can begin before start is read.
  EXPECT_GE(waited, std::chrono::milliseconds(150));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"});
}

// ---------------------------------------------------------------------------
// 3. A file that did not load is kept as Hiscores.dat.damaged before the
// first save over it.

struct DamagedCase {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> damage;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {
 protected:
  fs::path File() const { return dir.path() / "Hiscores.dat"; }
  fs::path Kept() const { return dir.path() / "Hiscores.dat.damaged"; }

  TempDir dir;
  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window{table};
};

// Follows a damaged file through two saves. The first copies its bytes to Hiscores.dat.damaged,
// replacing the older copy there, and then writes the new table. The second finds a good file and
// leaves the kept copy alone: had it kept the file again, the copy would now hold a valid table
// instead of the damaged bytes.
TEST_P(DamagedFile, IsKeptBeforeTheFirstSaveOverIt) {
  auto damaged = GoodHiscoreFile();
  GetParam().damage(damaged);
  WriteBytes(File(), damaged);
  WriteBytes(Kept(), {1, 2, 3});  // from an older damage

  window.ReadRecords();
  EXPECT_EQ(table.Table().Slot(1).State, kSlotEmpty) << "it reads as an empty table, as before";
  const AddHiscoreResult added = OfferResult({table, window}, 50, 1, 4);
  EXPECT_FALSE(added.unsaved);
  EXPECT_EQ(added.rank, 1);
  EXPECT_EQ(ReadBytes(Kept()), damaged) << "its bytes are kept whole, over the older copy";
  HiscoreStore nextRun = HiscoresIn(dir.path());
  nextRun.Load();
  EXPECT_EQ(nextRun.Table().Slot(1).Points, 50);

  EXPECT_FALSE(OfferResult({table, window}, 40, 1, 4).unsaved);
  EXPECT_EQ(ReadBytes(Kept()), damaged) << "a save over a good file keeps nothing";
  EXPECT_EQ(Sorted(dir.Entries()), Sorted({"Hiscores.dat", "Hiscores.dat.damaged"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(DamagedCase{"a flipped bit in the checksum", [](auto& b) { b[24] ^= 0x01; }},
                      DamagedCase{"a flipped bit in a name", [](auto& b) { b[kHeaderBytes + 34] ^= 0x10; }},
                      DamagedCase{"a flipped bit in the last byte", [](auto& b) { b.back() ^= 0x80; }},
                      DamagedCase{"a flipped bit and bytes after the table",
                                  [](auto& b) {
                                    b[kHeaderBytes] ^= 0x04;
                                    // Loading ignores bytes after the table, but the kept copy has
                                    // to include them.
                                    b.resize(b.size() + 5000, 0xEE);
                                  }},
                      DamagedCase{"a file cut short in the table", [](auto& b) { b.resize(300); }},
                      DamagedCase{"a file cut short in the header", [](auto& b) { b.resize(27); }},
                      DamagedCase{"one byte", [](auto& b) { b.resize(1); }}),
    [](const auto& test) { return testing::TestName(test.param.what); });

// An empty file has no bytes to keep, so it is treated like a missing one. Each case gets a folder
// of its own, since the save leaves a good file behind.
TEST(DamagedFileNot, AGoodMissingOrEmptyFileKeepsNothing) {
  for (const char* what : {"good", "missing", "empty"}) {
    TempDir dir;
    if (std::string_view(what) == "good") WriteBytes(dir.path() / "Hiscores.dat", GoodHiscoreFile());
    if (std::string_view(what) == "empty") WriteBytes(dir.path() / "Hiscores.dat", {});
    HiscoreStore table = HiscoresIn(dir.path());
    ScriptedHiscoreWindow window(table);
    EXPECT_FALSE(OfferResult({table, window}, 50, 1, 4).unsaved) << what;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"}) << what;
  }
}

// A directory occupies the name of the kept copy, so the copy cannot be written. The save must
// then stop before it touches Hiscores.dat, or the damaged bytes would be lost.
TEST(DamagedFileNot, DestroyedWhenItCannotBeKept) {
  TempDir dir;
  auto damaged = GoodHiscoreFile();
  damaged[30] ^= 1;
  WriteBytes(dir.path() / "Hiscores.dat", damaged);
  fs::create_directory(dir.path() / "Hiscores.dat.damaged");
  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window(table);
  const AddHiscoreResult added = OfferResult({table, window}, 50, 1, 4);
  ASSERT_TRUE(added.unsaved);
  EXPECT_EQ(ReadBytes(dir.path() / "Hiscores.dat"), damaged) << "not saved over";
  EXPECT_EQ(Sorted(dir.Entries()), Sorted({"Hiscores.dat", "Hiscores.dat.damaged"}));
}

// The store loaded while there was no file, so nothing it remembers from loading tells of the
// damage. The save has to judge the file it finds at that moment.
TEST(DamagedFileNot, WrittenByTheOtherCopyIsKeptToo) {
  TempDir dir;
  HiscoreStore a = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window(a);
  window.ReadRecords();
  auto damaged = GoodHiscoreFile();
  damaged[40] ^= 1;
  WriteBytes(dir.path() / "Hiscores.dat", damaged);  // after this copy loaded
  const AddHiscoreResult added = OfferResult({a, window}, 50, 1, 4);
  EXPECT_FALSE(added.unsaved);
  EXPECT_EQ(added.rank, 1);
  EXPECT_EQ(ReadBytes(dir.path() / "Hiscores.dat.damaged"), damaged);
}

// ---------------------------------------------------------------------------
// 4. The save itself.

class DurableSave : public ::testing::Test {
 protected:
  fs::path File() const { return dir.path() / "Hiscores.dat"; }
  TempDir dir;
  DurableFolder folder{dir.path()};
};

// A stray is recognised by its whole name: Hiscores.dat or Hiscores.dat.damaged, a dot, digits,
// then .tmp at the end. 18446744073709551615 is the largest number of 64 bits. The other names
// break the pattern, for example by a letter among the digits or a longer ending, and stay.
TEST_F(DurableSave, ClearsStrayTemporaryFilesOfItsOwnNamingOnly) {
  const std::vector<std::string> ours = {"Hiscores.dat.1.tmp", "Hiscores.dat.18446744073709551615.tmp",
                                         "Hiscores.dat.damaged.7.tmp"};
  const std::vector<std::string> others = {"Hiscores.dat.tmp", "Hiscores.dat.12x.tmp", "Hiscores.dat.5.tmp.bak",
                                           "Other.dat.5.tmp",  "Hiscores.dat.damaged", "xHiscores.dat.5.tmp"};
  for (const auto& name : ours) WriteBytes(dir.path() / name, {7});
  for (const auto& name : others) WriteBytes(dir.path() / name, {7});
  fs::create_directory(dir.path() / "Hiscores.dat.77.tmp");
  // The dangling link fits the pattern and is absent from the expected list: it is removed as a
  // link, whatever it points at.
  fs::create_symlink("/nonexistent", dir.path() / "Hiscores.dat.78.tmp");

  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window(table);
  EXPECT_FALSE(OfferResult({table, window}, 50, 1, 4).unsaved);
  std::vector<std::string> expected = others;
  expected.push_back("Hiscores.dat");
  expected.push_back("Hiscores.dat.77.tmp");  // a directory is no file of ours
  EXPECT_EQ(Sorted(dir.Entries()), Sorted(expected));
}

// The last argument of Replace names the item whose permissions the new one takes, here the target
// itself. The link points at a regular file, which would be accepted if the link were followed, so
// LinkAtName shows that the link itself was looked at.
TEST_F(DurableSave, WritesOnlyOverARegularFileOrANewName) {
  TempDir elsewhere;
  const fs::path victim = elsewhere.path() / "victim";
  WriteBytes(victim, {1, 2, 3});
  fs::create_symlink(victim, dir.path() / "link");
  ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir.path() / "folder");
  struct Case {
    const char* name;
    SaveCause cause;
  };
  for (const Case& c :
       {Case{"link", SaveCause::LinkAtName}, Case{"fifo", SaveCause::NotAFile}, Case{"folder", SaveCause::NotAFile}}) {
    const auto failure = folder.Replace(c.name, GoodHiscoreFile(), c.name);
    ASSERT_TRUE(failure) << c.name;
    EXPECT_EQ(failure->cause, c.cause) << c.name;
  }
  EXPECT_EQ(ReadBytes(victim), (std::vector<std::uint8_t>{1, 2, 3})) << "the link was not followed";
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link")) << "and was left alone";
  EXPECT_TRUE(fs::is_fifo(dir.path() / "fifo"));
  EXPECT_EQ(Sorted(dir.Entries()), Sorted({"fifo", "folder", "link"})) << "no temporary file is left";

  EXPECT_FALSE(folder.Replace("new", GoodHiscoreFile(), "new"));
  EXPECT_EQ(ReadBytes(dir.path() / "new"), GoodHiscoreFile());
}

// The umask removes permission bits when a file is created: 0640 under 077 would come out as 0600.
// The new item has to match its model exactly, so the mode cannot be left to the creation alone.
TEST_F(DurableSave, ANewItemMayBeReadAsTheItemItIsLike) {
  WriteBytes(File(), GoodHiscoreFile());
  const fs::perms perms[] = {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                             fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write,
                             fs::perms::owner_read | fs::perms::owner_write};
  for (const mode_t mask : {mode_t{077}, mode_t{022}, mode_t{0}}) {
    for (const fs::perms like : perms) {
      fs::permissions(File(), like);
      // Removed so that the name is new in each round; otherwise the item from the round before
      // could lend its own permissions.
      fs::remove(dir.path() / "Hiscores.dat.damaged");
      // The umask belongs to the whole process, so it is put back right after the call, before
      // anything is checked.
      const mode_t old = umask(mask);
      const auto failure = folder.Replace("Hiscores.dat.damaged", GoodHiscoreFile(), "Hiscores.dat");
      umask(old);
      EXPECT_FALSE(failure);
      EXPECT_EQ(fs::status(dir.path() / "Hiscores.dat.damaged").permissions(), like) << "umask " << mask;
    }
  }
}

TEST_F(DurableSave, ReplacedFileKeepsItsPermissionsWhateverTheUmask) {
  WriteBytes(File(), GoodHiscoreFile());
  const fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
  fs::permissions(File(), perms);
  const mode_t old = umask(077);
  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window(table);
  const AddHiscoreResult added = OfferResult({table, window}, 50, 1, 4);
  umask(old);
  EXPECT_FALSE(added.unsaved);
  EXPECT_EQ(fs::status(File()).permissions(), perms);
}

TEST_F(DurableSave, FailedWriteLeavesNothingAtTheName) {
  const FileSizeLimit limit(100);
  const auto failure = folder.Replace("new", GoodHiscoreFile(), "new");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->cause, SaveCause::FileTooLarge);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(DurableSave, ReplacesInOneStepAndSaysWhenTheFolderIsMissing) {
  WriteBytes(File(), {1});
  EXPECT_FALSE(folder.Replace("Hiscores.dat", std::vector<std::uint8_t>{2}, "Hiscores.dat"));
  EXPECT_EQ(ReadBytes(File()), std::vector<std::uint8_t>{2});
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"});
  // A DurableFolder can be made for a folder that does not exist; the failure comes back from
  // Replace and from Lock, both with NoFolder.
  DurableFolder missing(dir.path() / "none");
  const auto failure = missing.Replace("Hiscores.dat", GoodHiscoreFile(), "Hiscores.dat");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->cause, SaveCause::NoFolder);
  const auto unlocked = missing.Lock("Hiscores.dat", std::chrono::milliseconds(0));
  ASSERT_TRUE(unlocked);
  EXPECT_EQ(unlocked->cause, SaveCause::NoFolder);
}

// ---------------------------------------------------------------------------
// 5. No link at the file's, the lock's or the damaged copy's name is ever
// followed, whoever planted it, so that no link in a shared folder can
// replace a file elsewhere or feed the table; a save says which link stops it.

struct LinkAtName {
  const char* what;
  const char* name;  // where the link stands in the game's folder
  bool dangling;     // the link points at nothing, else at a good file elsewhere
  SaveCause cause;   // why the save fails
};

void PrintTo(const LinkAtName& c, std::ostream* os) { *os << c.what; }

class LinkedRecords : public ::testing::TestWithParam<LinkAtName> {
 protected:
  TempDir dir;
  TempDir elsewhere;
};

// Plants a link at the table's or the lock's name, then loads and saves. With the link at the
// table's name nothing is loaded, even if its target is a good table. With the link at the lock's
// name the real table loads but cannot be saved. Either way the offer gets rank 1 in memory.
TEST_P(LinkedRecords, AreNeverFollowed) {
  const LinkAtName& c = GetParam();
  const fs::path target = elsewhere.path() / "Hiscores.dat";
  if (!c.dangling) WriteBytes(target, GoodHiscoreFile());
  const bool atLock = std::string_view(c.name) != "Hiscores.dat";
  if (atLock) WriteBytes(dir.path() / "Hiscores.dat", GoodHiscoreFile());
  fs::create_symlink(target, dir.path() / c.name);
  const auto elsewhereBefore = Sorted(elsewhere.Entries());

  HiscoreStore table = HiscoresIn(dir.path());
  table.SetLockWait(std::chrono::milliseconds(50));
  table.Load();
  EXPECT_EQ(table.Table().Slot(1).State != kSlotEmpty, atLock) << "only a file of the folder is read";
  ScriptedHiscoreWindow window(table);
  window.ready = true;
  const AddHiscoreResult added = OfferResult({table, window}, 9000, 12, kGameWon);
  EXPECT_EQ(added.rank, 1);

  ASSERT_TRUE(added.unsaved);
  EXPECT_EQ(added.unsaved->cause, c.cause) << SaveFailureReason(added.unsaved->cause);
  // Creating a file through a dangling link makes the file it points at, so here the sign of a
  // followed link would be that the target exists; for a real target it would be changed bytes.
  if (c.dangling) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "nothing was created through the link";
  } else {
    EXPECT_EQ(ReadBytes(target), GoodHiscoreFile()) << "nothing was written through the link";
  }
  if (atLock) {
    EXPECT_EQ(ReadBytes(dir.path() / "Hiscores.dat"), GoodHiscoreFile());
  }
  EXPECT_TRUE(fs::is_symlink(dir.path() / c.name)) << "the link stays as it was";
  std::vector<std::string> left{"Hiscores.dat"};
  if (atLock) left.emplace_back(c.name);
  EXPECT_EQ(Sorted(dir.Entries()), Sorted(left)) << "no temporary or lock file is left";
  EXPECT_EQ(Sorted(elsewhere.Entries()), elsewhereBefore);
}

INSTANTIATE_TEST_SUITE_P(
    ByName, LinkedRecords,
    ::testing::Values(LinkAtName{"a link to a records file elsewhere", "Hiscores.dat", false, SaveCause::LinkAtName},
                      LinkAtName{"a dangling link", "Hiscores.dat", true, SaveCause::LinkAtName},
                      LinkAtName{"a link at the lock's name", "Hiscores.dat.lock", false, SaveCause::LinkAtLock},
                      LinkAtName{"a dangling link at the lock's name", "Hiscores.dat.lock", true,
                                 SaveCause::LinkAtLock}),
    [](const auto& test) { return testing::TestName(test.param.what); });

// The damaged table needs its copy before it may be replaced, and the copy's name is taken by a
// link. The save therefore fails with LinkAtName although Hiscores.dat itself is an ordinary file.
TEST(LinkedRecordsDamaged, ALinkAtTheDamagedCopysNameStopsTheSave) {
  TempDir dir, elsewhere;
  const fs::path target = elsewhere.path() / "precious";
  WriteBytes(target, {1, 2, 3});
  fs::create_symlink(target, dir.path() / "Hiscores.dat.damaged");
  auto damaged = GoodHiscoreFile();
  damaged[30] ^= 1;
  WriteBytes(dir.path() / "Hiscores.dat", damaged);
  HiscoreStore table = HiscoresIn(dir.path());
  ScriptedHiscoreWindow window(table);
  const AddHiscoreResult added = OfferResult({table, window}, 50, 1, 4);
  ASSERT_TRUE(added.unsaved);
  EXPECT_EQ(added.unsaved->cause, SaveCause::LinkAtName);
  EXPECT_EQ(ReadBytes(target), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "Hiscores.dat.damaged"));
  EXPECT_EQ(ReadBytes(dir.path() / "Hiscores.dat"), damaged) << "not saved over, since it could not be kept";
}

// ---------------------------------------------------------------------------
// 6. Another user who may write in the folder swaps a plain file and a link
// to a file of the player's elsewhere, over and over, while the player
// saves: what the save checked is what it writes, so the file elsewhere is
// never replaced, nor copied.

TEST(RacedRecords, SwappingAFileAndALinkNeverReplacesAFileElsewhere) {
  TempDir dir, elsewhere;
  const fs::path victim = elsewhere.path() / "secret";
  // These bytes are no valid table: read through the link, they would look like a damaged file,
  // and the save would want to keep a copy of them.
  const std::vector<std::uint8_t> secret(100, 0x42);
  WriteBytes(victim, secret);
  fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
  WriteBytes(dir.path() / "Hiscores.dat", GoodHiscoreFile());
  fs::create_symlink(victim, dir.path() / "swap");

  std::atomic<bool> stop{false};
  std::atomic<long> swaps{0};
  // RENAME_EXCHANGE swaps the two names in one step, so neither name is missing during a swap:
  // Hiscores.dat is now the file and now the link. Successful swaps alone are counted, which tells
  // the test whether there was a race.
  std::thread swapper([&] {
    const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    while (!stop.load()) {
      if (::syscall(SYS_renameat2, folder, "Hiscores.dat", folder, "swap", RENAME_EXCHANGE) == 0) ++swaps;
    }
    ::close(folder);
  });
  // On a busy machine the swapper may start late: the saves race it only
  // once it is swapping.
  const auto swapperLate = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (swaps.load() == 0 && std::chrono::steady_clock::now() < swapperLate) std::this_thread::yield();
  // The outcome of a single save is not checked, as it depends on what stood at the name just
  // then: a refusal is right for the link, a save for the file. What counts is the state of the
  // file elsewhere afterwards.
  for (int i = 0; i < 300; ++i) {
    HiscoreStore table = HiscoresIn(dir.path(), Durability::Unflushed);
    ScriptedHiscoreWindow window(table);
    OfferResult({table, window}, 1000 + i, 1, kGameWon);
  }
  // The swapper has to be finished before the folder is put in order and read, or the checks would
  // race it themselves.
  stop = true;
  swapper.join();
  ASSERT_GT(swaps.load(), 0) << "the folder took no swap: renameat2 unsupported?";

  // With the file back at its name and no one swapping, the save goes through.
  if (fs::is_symlink(dir.path() / "Hiscores.dat")) fs::rename(dir.path() / "swap", dir.path() / "Hiscores.dat");
  {
    // Shows that the race left nothing behind that blocks a save, such as a held lock.
    HiscoreStore table = HiscoresIn(dir.path(), Durability::Unflushed);
    ScriptedHiscoreWindow window(table);
    EXPECT_FALSE(OfferResult({table, window}, 5000, 1, kGameWon).unsaved);
  }
  EXPECT_EQ(ReadBytes(victim), secret) << "the file elsewhere was replaced";
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(victim)));
  EXPECT_EQ(fs::status(victim).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  for (const std::string& name : elsewhere.Entries()) EXPECT_EQ(name, "secret") << "nothing written beside it";
  // A kept copy may or may not exist after the race. What matters is that it does not hold the
  // secret bytes, as it would if they had been read through the link and kept as a damaged table.
  if (fs::exists(dir.path() / "Hiscores.dat.damaged")) {
    EXPECT_NE(ReadBytes(dir.path() / "Hiscores.dat.damaged"), secret) << "its contents were copied";
  }
}

}  // namespace
}  // namespace bramblox
