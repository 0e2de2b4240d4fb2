// Saves of the high-score table that can go wrong: a failed save is reported
// with its cause, two running copies keep each other's records, a file that
// did not load is kept, the save itself is durable and leaves nothing
// behind, and no link that another user planted decides where it goes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <thread>

#include "core/game/records_offer.h"
#include "core/records/durable_file.h"
#include "core/records/hiscore_file.h"
#include "core/records/hiscore_table.h"
#include "core/records/save_failure.h"
#include "support/file_size_limit.h"
#include "support/hiscore_test_window.h"
#include "support/temp_dir.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::ReadBytes;
using testing::ScriptedHiscoreWindow;
using testing::TempDir;
using testing::WriteBytes;

// A good file: slot 1 "Bob", game 4, 30 points, 40 moves, the newest entry.
std::vector<std::uint8_t> GoodFile() {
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

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Holds the lock of the table in dir the way another running copy does
// while it saves.
class OtherCopyHoldsTheLock {
 public:
  explicit OtherCopyHoldsTheLock(const fs::path& dir) {
    EXPECT_FALSE(lock_.Acquire(dir / "Hiscores.dat.lock", std::chrono::milliseconds(0)));
  }

 private:
  durable::FileLock lock_;
};

// ---------------------------------------------------------------------------
// 1. A failed save is reported, with its cause; the entry stays in memory.

struct FailingSave {
  const char* what;
  SaveCause cause;
  // Makes the save fail; what it gives back is held while the result is
  // offered (a limit, a lock).
  std::function<std::shared_ptr<void>(const fs::path& dir)> make;
  bool rootBypasses = false;
  std::vector<std::string> left{"Hiscores.dat"};  // the directory's entries afterwards
};

void PrintTo(const FailingSave& c, std::ostream* os) { *os << c.what; }

class FailedSave : public ::testing::TestWithParam<FailingSave> {
 protected:
  TempDir dir;
  HiscoreTable table{dir.path()};
  ScriptedHiscoreWindow window{table};
};

TEST_P(FailedSave, IsReportedWithItsCauseAndTheEntryStaysInTheTable) {
  const FailingSave& c = GetParam();
  if (c.rootBypasses && geteuid() == 0) GTEST_SKIP() << "root writes there all the same: " << c.what;
  const fs::path file = dir.path() / "Hiscores.dat";
  std::shared_ptr<void> held = c.make(dir.path());
  const auto fileBefore = fs::is_regular_file(file) ? ReadBytes(file) : std::vector<std::uint8_t>{};
  table.SetLockWait(std::chrono::milliseconds(50));

  const AddHiscoreResult added = OfferResult({table, window}, 9000, 12, kGameWon);
  held.reset();

  ASSERT_TRUE(added.unsaved) << c.what;
  EXPECT_EQ(added.unsaved->cause, c.cause) << SaveFailureReason(added.unsaved->cause);
  EXPECT_EQ(added.rank, 1);
  EXPECT_EQ(window.calls, "init ask put show ") << "the table window shows the entry";
  EXPECT_EQ(table.Slot(1).State, kSlotNewest) << "the entry stays in the table in memory";
  EXPECT_EQ(table.Slot(1).Points, 9000);
  if (fs::is_regular_file(file)) {
    EXPECT_EQ(ReadBytes(file), fileBefore) << "the stored table is untouched";
  }
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(Sorted(dir.Entries()), Sorted(c.left)) << "no temporary or lock file is left";
}

INSTANTIATE_TEST_SUITE_P(ByCause, FailedSave,
                         ::testing::Values(FailingSave{"a directory at the path", SaveCause::NotAFile,
                                                       [](const fs::path& d) {
                                                         fs::create_directory(d / "Hiscores.dat");
                                                         return nullptr;
                                                       }},
                                           FailingSave{"a fifo at the path", SaveCause::NotAFile,
                                                       [](const fs::path& d) {
                                                         EXPECT_EQ(mkfifo((d / "Hiscores.dat").c_str(), 0600), 0);
                                                         return nullptr;
                                                       }},
                                           FailingSave{"a dangling symlink at the path", SaveCause::NotAFile,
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
                                                         WriteBytes(d / "Hiscores.dat", GoodFile());
                                                         return std::make_shared<FileSizeLimit>(100);
                                                       }},
                                           FailingSave{"a file size limit of 0", SaveCause::FileTooLarge,
                                                       [](const fs::path& d) {
                                                         WriteBytes(d / "Hiscores.dat", GoodFile());
                                                         return std::make_shared<FileSizeLimit>(0);
                                                       }},
                                           FailingSave{"another copy holding the lock", SaveCause::Locked,
                                                       [](const fs::path& d) {
                                                         WriteBytes(d / "Hiscores.dat", GoodFile());
                                                         return std::make_shared<OtherCopyHoldsTheLock>(d);
                                                       }},
                                           FailingSave{"a directory at the lock's name",
                                                       SaveCause::NotAFile,
                                                       [](const fs::path& d) {
                                                         fs::create_directory(d / "Hiscores.dat.lock");
                                                         return nullptr;
                                                       },
                                                       false,
                                                       {"Hiscores.dat.lock"}},
                                           FailingSave{"a read-only file", SaveCause::ReadOnly,
                                                       [](const fs::path& d) {
                                                         WriteBytes(d / "Hiscores.dat", GoodFile());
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

TEST(SaveFailureTexts, EveryCauseHasAReasonOfItsOwn) {
  const SaveCause causes[] = {SaveCause::NotAFile,     SaveCause::ReadOnly, SaveCause::NoAccess,    SaveCause::DiskFull,
                              SaveCause::FileTooLarge, SaveCause::Locked,   SaveCause::ForeignLink, SaveCause::IoError};
  std::vector<std::string> reasons;
  for (const SaveCause cause : causes) reasons.emplace_back(SaveFailureReason(cause));
  EXPECT_EQ(SaveFailureReason(SaveCause::DiskFull), "no space left on device");
  EXPECT_EQ(std::set<std::string>(reasons.begin(), reasons.end()).size(), std::size(causes)) << "each its own";
}

TEST(FailedSaveThenRoom, TheNextSaveStoresTheUnsavedEntryToo) {
  TempDir dir;
  HiscoreTable table(dir.path());
  ScriptedHiscoreWindow window(table);
  {
    const FileSizeLimit limit(0);
    EXPECT_TRUE(OfferResult({table, window}, 100, 1, 3).unsaved);
  }
  const AddHiscoreResult added = OfferResult({table, window}, 50, 1, 3);
  EXPECT_FALSE(added.unsaved);
  EXPECT_EQ(added.rank, 2);
  HiscoreTable nextRun(dir.path());
  nextRun.LoadHiscores();
  EXPECT_EQ(nextRun.Slot(1).Points, 100);
  EXPECT_EQ(nextRun.Slot(2).Points, 50);
}

// Ulimit -f used to end the process with SIGXFSZ, leaving the temporary file.
TEST(FileSizeSignal, DoesNotEndTheProcess) {
  TempDir dir;
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        HiscoreTable table(dir.path());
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
  HiscoreTable a{dir.path()}, b{dir.path()};
  ScriptedHiscoreWindow windowA{a}, windowB{b};
};

TEST_P(TwoCopies, SavingInTurnLosesNoRecord) {
  const TwoCopiesCase& c = GetParam();
  windowA.HiscoreInit();  // both copies start, and load the table, before either saves
  windowB.HiscoreInit();
  for (const Offer& offer : c.offers) {
    HiscoreTable& table = offer.copy == 'A' ? a : b;
    ScriptedHiscoreWindow& window = offer.copy == 'A' ? windowA : windowB;
    window.answer = {true, offer.name};
    const AddHiscoreResult added = OfferResult({table, window}, offer.points, 10, 5);
    EXPECT_FALSE(added.unsaved) << offer.name;
    EXPECT_EQ(added.rank, offer.rank) << offer.name;
  }
  HiscoreTable nextRun(dir.path());
  nextRun.LoadHiscores();
  std::vector<std::string> names;
  int newest = 0;
  for (int n = 1; n <= kTableSlots && nextRun.Slot(n).State != kSlotEmpty; ++n) {
    names.push_back(NameText(nextRun.Slot(n)));
    newest += nextRun.Slot(n).State == kSlotNewest;
  }
  EXPECT_EQ(names, c.names);
  EXPECT_EQ(newest, 1) << "one entry in bold, the last one made";
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"});
}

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

TEST(TwoCopiesShow, TheTableInMemoryBecomesWhatIsOnDisk) {
  TempDir dir;
  HiscoreTable a(dir.path()), b(dir.path());
  ScriptedHiscoreWindow windowA(a), windowB(b);
  windowA.HiscoreInit();
  windowB.HiscoreInit();
  windowA.answer = {true, "ALICE"};
  OfferResult({a, windowA}, 9000, 1, kGameWon);
  windowB.answer = {true, "BOB"};
  OfferResult({b, windowB}, 100, 1, kGameWon);
  EXPECT_EQ(NameText(b.Slot(1)), "ALICE");
  EXPECT_EQ(b.Slot(1).State, kSlotRecorded);
  EXPECT_EQ(NameText(b.Slot(2)), "BOB");
  EXPECT_EQ(b.Slot(2).State, kSlotNewest);
  HiscoreTable nextRun(dir.path());
  nextRun.LoadHiscores();
  EXPECT_EQ(nextRun.TableBytes(), b.TableBytes());
}

TEST(HiscoreLock, ALockFileLeftByACopyThatDiedDoesNotStopTheSave) {
  TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    durable::FileLock lock;
    if (lock.Acquire(dir.path() / "Hiscores.dat.lock", std::chrono::milliseconds(0))) _exit(2);
    raise(SIGKILL);  // dies holding it, the file left behind
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(fs::exists(dir.path() / "Hiscores.dat.lock"));

  HiscoreTable table(dir.path());
  ScriptedHiscoreWindow window(table);
  table.SetLockWait(std::chrono::milliseconds(0));
  const AddHiscoreResult added = OfferResult({table, window}, 1, 1, 1);
  EXPECT_FALSE(added.unsaved);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"}) << "the stale lock file went with the save";
}

TEST(HiscoreLock, ASaveWaitsForTheCopyThatHoldsTheLock) {
  TempDir dir;
  auto other = std::make_unique<OtherCopyHoldsTheLock>(dir.path());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.reset();
  });
  HiscoreTable table(dir.path());
  ScriptedHiscoreWindow window(table);
  const auto start = std::chrono::steady_clock::now();
  const AddHiscoreResult added = OfferResult({table, window}, 1, 1, 1);
  const auto waited = std::chrono::steady_clock::now() - start;
  release.join();
  EXPECT_FALSE(added.unsaved);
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
  HiscoreTable table{dir.path()};
  ScriptedHiscoreWindow window{table};
};

TEST_P(DamagedFile, IsKeptBeforeTheFirstSaveOverIt) {
  auto damaged = GoodFile();
  GetParam().damage(damaged);
  WriteBytes(File(), damaged);
  WriteBytes(Kept(), {1, 2, 3});  // from an older damage

  window.HiscoreInit();
  EXPECT_EQ(table.Slot(1).State, kSlotEmpty) << "it reads as an empty table, as before";
  const AddHiscoreResult added = OfferResult({table, window}, 50, 1, 4);
  EXPECT_FALSE(added.unsaved);
  EXPECT_EQ(added.rank, 1);
  EXPECT_EQ(ReadBytes(Kept()), damaged) << "its bytes are kept whole, over the older copy";
  HiscoreTable nextRun(dir.path());
  nextRun.LoadHiscores();
  EXPECT_EQ(nextRun.Slot(1).Points, 50);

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
                                    b.resize(b.size() + 5000, 0xEE);
                                  }},
                      DamagedCase{"a file cut short in the table", [](auto& b) { b.resize(300); }},
                      DamagedCase{"a file cut short in the header", [](auto& b) { b.resize(27); }},
                      DamagedCase{"one byte", [](auto& b) { b.resize(1); }}),
    [](const auto& test) { return testing::TestName(test.param.what); });

TEST(DamagedFileNot, AGoodMissingOrEmptyFileKeepsNothing) {
  for (const char* what : {"good", "missing", "empty"}) {
    TempDir dir;
    if (std::string_view(what) == "good") WriteBytes(dir.path() / "Hiscores.dat", GoodFile());
    if (std::string_view(what) == "empty") WriteBytes(dir.path() / "Hiscores.dat", {});
    HiscoreTable table(dir.path());
    ScriptedHiscoreWindow window(table);
    EXPECT_FALSE(OfferResult({table, window}, 50, 1, 4).unsaved) << what;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"}) << what;
  }
}

TEST(DamagedFileNot, DestroyedWhenItCannotBeKept) {
  TempDir dir;
  auto damaged = GoodFile();
  damaged[30] ^= 1;
  WriteBytes(dir.path() / "Hiscores.dat", damaged);
  fs::create_directory(dir.path() / "Hiscores.dat.damaged");
  HiscoreTable table(dir.path());
  ScriptedHiscoreWindow window(table);
  const AddHiscoreResult added = OfferResult({table, window}, 50, 1, 4);
  ASSERT_TRUE(added.unsaved);
  EXPECT_EQ(ReadBytes(dir.path() / "Hiscores.dat"), damaged) << "not saved over";
  EXPECT_EQ(Sorted(dir.Entries()), Sorted({"Hiscores.dat", "Hiscores.dat.damaged"}));
}

TEST(DamagedFileNot, WrittenByTheOtherCopyIsKeptToo) {
  TempDir dir;
  HiscoreTable a(dir.path());
  ScriptedHiscoreWindow window(a);
  window.HiscoreInit();
  auto damaged = GoodFile();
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
};

TEST_F(DurableSave, ClearsStrayTemporaryFilesOfItsOwnNamingOnly) {
  const std::vector<std::string> ours = {"Hiscores.dat.1.tmp", "Hiscores.dat.18446744073709551615.tmp"};
  const std::vector<std::string> others = {"Hiscores.dat.tmp", "Hiscores.dat.12x.tmp", "Hiscores.dat.5.tmp.bak",
                                           "Other.dat.5.tmp",  "Hiscores.dat.damaged", "xHiscores.dat.5.tmp"};
  for (const auto& name : ours) WriteBytes(dir.path() / name, {7});
  for (const auto& name : others) WriteBytes(dir.path() / name, {7});
  fs::create_directory(dir.path() / "Hiscores.dat.77.tmp");
  fs::create_symlink("/nonexistent", dir.path() / "Hiscores.dat.78.tmp");

  EXPECT_TRUE(ReplaceHiscoreFile(File(), GoodFile()));
  std::vector<std::string> expected = others;
  expected.push_back("Hiscores.dat");
  expected.push_back("Hiscores.dat.77.tmp");  // a directory is no file of ours
  EXPECT_EQ(Sorted(dir.Entries()), Sorted(expected));
}

TEST_F(DurableSave, NewFileIsCreatedExclusivelyAndFollowsNoLink) {
  TempDir elsewhere;
  const fs::path victim = elsewhere.path() / "victim";
  WriteBytes(victim, {1, 2, 3});
  const fs::path name = dir.path() / "Hiscores.dat.5.tmp";
  fs::create_symlink(victim, name);
  const durable::NewFile overLink = durable::WriteNewFile(name, GoodFile(), std::nullopt);
  EXPECT_TRUE(overLink.nameTaken);
  EXPECT_TRUE(overLink.failure);
  EXPECT_EQ(ReadBytes(victim), (std::vector<std::uint8_t>{1, 2, 3})) << "the link was not followed";
  EXPECT_TRUE(fs::is_symlink(name)) << "and was left alone";

  const fs::path taken = dir.path() / "taken";
  WriteBytes(taken, {9});
  EXPECT_TRUE(durable::WriteNewFile(taken, GoodFile(), std::nullopt).nameTaken);
  EXPECT_EQ(ReadBytes(taken), std::vector<std::uint8_t>{9});
}

TEST_F(DurableSave, NewFileHasTheGivenPermissionsWhateverTheUmask) {
  struct PermsCase {
    mode_t umask;
    fs::perms perms;
  };
  const PermsCase cases[] = {{077, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
                             {022, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write},
                             {0, fs::perms::owner_read | fs::perms::owner_write}};
  int n = 0;
  for (const PermsCase& c : cases) {
    const mode_t old = umask(c.umask);
    const fs::path file = dir.path() / ("new" + std::to_string(n++));
    const durable::NewFile written = durable::WriteNewFile(file, GoodFile(), c.perms);
    umask(old);
    EXPECT_FALSE(written.failure);
    EXPECT_EQ(fs::status(file).permissions(), c.perms) << "umask " << c.umask;
    EXPECT_EQ(ReadBytes(file), GoodFile());
  }
}

TEST_F(DurableSave, ReplacedFileKeepsItsPermissionsWhateverTheUmask) {
  WriteBytes(File(), GoodFile());
  const fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
  fs::permissions(File(), perms);
  const mode_t old = umask(077);
  HiscoreTable table(dir.path());
  ScriptedHiscoreWindow window(table);
  const AddHiscoreResult added = OfferResult({table, window}, 50, 1, 4);
  umask(old);
  EXPECT_FALSE(added.unsaved);
  EXPECT_EQ(fs::status(File()).permissions(), perms);
}

TEST_F(DurableSave, FailedWriteLeavesNothingAtTheName) {
  const fs::path file = dir.path() / "new";
  const FileSizeLimit limit(100);
  const durable::NewFile written = durable::WriteNewFile(file, GoodFile(), std::nullopt);
  ASSERT_TRUE(written.failure);
  EXPECT_EQ(written.failure->cause, SaveCause::FileTooLarge);
  EXPECT_FALSE(written.nameTaken);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(DurableSave, RenameOverReplacesInOneStep) {
  WriteBytes(File(), {1});
  WriteBytes(dir.path() / "next", {2});
  EXPECT_FALSE(durable::RenameOver(dir.path() / "next", File()));
  EXPECT_EQ(ReadBytes(File()), std::vector<std::uint8_t>{2});
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Hiscores.dat"});
  const auto missing = durable::RenameOver(dir.path() / "none", File());
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->cause, SaveCause::IoError);
}

// ---------------------------------------------------------------------------
// 5. Links at the file's and the lock's names are followed only when they
// are the user's own, so that another user's link in a shared folder can
// neither replace a file of the player's nor feed the table.

constexpr uid_t kOtherUser = 65534;  // nobody

enum class LinkOwner { User, OtherUser };

struct LinkAtName {
  const char* what;
  const char* name;                // where the link stands in the game's folder
  std::vector<LinkOwner> chain;    // the owners of the links from that name on
  bool dangling;                   // the last link points at nothing, else at a good file elsewhere
  std::optional<SaveCause> cause;  // why the save fails; nothing when it goes through the link
  bool loads;                      // the table loads the good file
};

void PrintTo(const LinkAtName& c, std::ostream* os) { *os << c.what; }

class LinkedRecords : public ::testing::TestWithParam<LinkAtName> {
 protected:
  TempDir dir;
  TempDir elsewhere;
};

TEST_P(LinkedRecords, AreFollowedOnlyWhenTheUsersOwn) {
  const LinkAtName& c = GetParam();
  const fs::path target = elsewhere.path() / "Hiscores.dat";
  if (!c.dangling) WriteBytes(target, GoodFile());
  const bool atLock = std::string_view(c.name) != "Hiscores.dat";
  if (atLock) WriteBytes(dir.path() / "Hiscores.dat", GoodFile());
  // Built from the far end: each link points at the one after it.
  fs::path next = target;
  for (std::size_t i = c.chain.size(); i-- > 0;) {
    const fs::path link = i == 0 ? dir.path() / c.name : elsewhere.path() / ("hop" + std::to_string(i));
    fs::create_symlink(next, link);
    if (c.chain[i] == LinkOwner::OtherUser && ::lchown(link.c_str(), kOtherUser, kOtherUser) != 0) {
      GTEST_SKIP() << "a link cannot be given to another user here (that takes root)";
    }
    next = link;
  }
  const auto elsewhereBefore = Sorted(elsewhere.Entries());

  HiscoreTable table(dir.path());
  table.SetLockWait(std::chrono::milliseconds(50));
  table.LoadHiscores();
  EXPECT_EQ(table.Slot(1).State != kSlotEmpty, c.loads);
  ScriptedHiscoreWindow window(table);
  window.ready = true;
  const AddHiscoreResult added = OfferResult({table, window}, 9000, 12, kGameWon);
  EXPECT_EQ(added.rank, 1);

  if (c.cause) {
    ASSERT_TRUE(added.unsaved);
    EXPECT_EQ(added.unsaved->cause, *c.cause) << SaveFailureReason(added.unsaved->cause);
    if (c.dangling) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "nothing was created through the link";
    } else {
      EXPECT_EQ(ReadBytes(target), GoodFile()) << "nothing was written through the link";
    }
  } else {
    EXPECT_FALSE(added.unsaved) << SaveFailureReason(added.unsaved->cause);
    HiscoreTable reloaded(elsewhere.path());
    reloaded.LoadHiscores();
    EXPECT_EQ(reloaded.Slot(1).Points, 9000) << "the file the link points at holds the new table";
  }
  if (atLock) {
    EXPECT_EQ(ReadBytes(dir.path() / "Hiscores.dat"), GoodFile());
  }
  EXPECT_TRUE(fs::is_symlink(dir.path() / c.name)) << "the link stays as it was";
  std::vector<std::string> left{"Hiscores.dat"};
  if (atLock) left.emplace_back(c.name);
  EXPECT_EQ(Sorted(dir.Entries()), Sorted(left)) << "no temporary or lock file is left";
  EXPECT_EQ(Sorted(elsewhere.Entries()), elsewhereBefore);
}

INSTANTIATE_TEST_SUITE_P(
    ByOwner, LinkedRecords,
    ::testing::Values(
        LinkAtName{"another user's link to a file of the player's",
                   "Hiscores.dat",
                   {LinkOwner::OtherUser},
                   false,
                   SaveCause::ForeignLink,
                   false},
        LinkAtName{"another user's dangling link",
                   "Hiscores.dat",
                   {LinkOwner::OtherUser},
                   true,
                   SaveCause::ForeignLink,
                   false},
        LinkAtName{"the user's link to a records file elsewhere",
                   "Hiscores.dat",
                   {LinkOwner::User},
                   false,
                   std::nullopt,
                   true},
        LinkAtName{"the user's dangling link", "Hiscores.dat", {LinkOwner::User}, true, SaveCause::NotAFile, false},
        LinkAtName{"the user's link to another user's link",
                   "Hiscores.dat",
                   {LinkOwner::User, LinkOwner::OtherUser},
                   false,
                   SaveCause::ForeignLink,
                   false},
        LinkAtName{"another user's link at the lock's name",
                   "Hiscores.dat.lock",
                   {LinkOwner::OtherUser},
                   false,
                   SaveCause::ForeignLink,
                   true},
        LinkAtName{"the user's link at the lock's name, never followed",
                   "Hiscores.dat.lock",
                   {LinkOwner::User},
                   false,
                   SaveCause::NotAFile,
                   true}),
    [](const auto& test) { return testing::TestName(test.param.what); });

}  // namespace
}  // namespace bramblox
