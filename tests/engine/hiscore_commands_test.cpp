/*
 * Drives the engine's score table through the text commands hiscores and hiscore_add, and checks
 * both the answers and the bytes left on disk. The fixture gives every test an empty current
 * directory, and commands go through Ask to one session. Tests that care about storage open a
 * second Session in the same directory, which can know the results only from Hiscores.dat. Failure
 * cases put an obstacle in the way of the save, then remove it and check that the next save
 * carries every entry.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/records/durable_folder.h"
#include "engine/engine.h"
#include "support/file_size_limit.h"
#include "support/hiscore_test_window.h"
#include "support/temp_dir.h"

namespace bramblox::engine {
namespace {

// The engine keeps its table in its current directory, so each test moves
// into a directory of its own.
class HiscoreCommandsTest : public ::testing::Test {
 protected:
  // The members are built before the body runs, so the session already exists when the directory
  // changes. The tests therefore rely on it looking up Hiscores.dat when a command needs it, not
  // at construction.
  HiscoreCommandsTest() : home_(std::filesystem::current_path()) { std::filesystem::current_path(dir.path()); }
  // Leaves the directory before the members are destroyed, so dir is no longer the current
  // directory when its turn comes.
  ~HiscoreCommandsTest() override { std::filesystem::current_path(home_); }

  // Gives back the raw answer, mark and closing empty line included, so expectations must spell
  // out both.
  std::string Ask(const std::string& line) { return session.HandleLine(line); }

  // The line of the given rank in the answer to `hiscores`.
  static std::string RankLine(const std::string& answer, int rank) {
    // Works only for answers without an id, since an id would move the first line further right.
    // Each pass steps over one line feed, so rank 3 skips two. The rank must be present in the
    // answer.
    std::size_t start = 2;  // after "= "
    for (int r = 1; r < rank; ++r) start = answer.find('\n', start) + 1;
    return answer.substr(start, answer.find('\n', start) - start);
  }

  testing::TempDir dir;
  Session session;

 private:
  std::filesystem::path home_;
};

// Unused ranks are listed too, so the answer has ten lines whatever the table holds. Each ends in
// a space, because the empty name comes after it.
TEST_F(HiscoreCommandsTest, EmptyTableListsTenEmptyRanks) {
  const std::string answer = Ask("hiscores");
  std::string expected = "= ";
  for (int rank = 1; rank <= 10; ++rank) expected += std::to_string(rank) + " 0 0 0 0 \n";
  EXPECT_EQ(answer, expected + "\n");
  EXPECT_TRUE(dir.Entries().empty()) << "listing writes nothing";
}

// The listing reverses the three numbers of hiscore_add: 150 40 255 comes back as 255 40 150. The
// number after the rank is 2 on the entry that went in last, 1 on older entries and 0 on empty
// ranks. The cancelled result answers 0 although there is room, and does not move that mark.
TEST_F(HiscoreCommandsTest, AddedResultIsRankedListedAndStored) {
  EXPECT_EQ(Ask("hiscore_add 150 40 255 ok Вася  Пупкин"), "= 1\n\n");
  EXPECT_EQ(Ask("7 hiscore_add -20 90 3 ok"), "=7 2\n\n");
  EXPECT_EQ(Ask("hiscore_add -21 90 3 cancel"), "= 0\n\n");
  const std::string answer = Ask("hiscores");
  EXPECT_EQ(RankLine(answer, 1), "1 1 255 40 150 Вася  Пупкин");
  EXPECT_EQ(RankLine(answer, 2), "2 2 3 90 -20 ") << "an empty name";
  EXPECT_EQ(RankLine(answer, 3), "3 0 0 0 0 ");
  EXPECT_EQ(testing::ReadBytes("Hiscores.dat").size(), 588u);

  // A new session has no memory of the additions, so an equal answer proves that order, marks and
  // names all came from the file.
  Session nextRun;
  EXPECT_EQ(nextRun.HandleLine("hiscores"), answer);
}

// The points run from 1 to 10, so p1 ends up last. The first late result equals p1's in all three
// numbers, which shows that a tie does not push out the entry already there.
TEST_F(HiscoreCommandsTest, ResultBelowAFullTableDoesNotEnter) {
  for (int i = 1; i <= 10; ++i) Ask("hiscore_add " + std::to_string(i) + " 5 2 ok p" + std::to_string(i));
  const auto file = testing::ReadBytes("Hiscores.dat");
  EXPECT_EQ(Ask("hiscore_add 1 5 2 ok late"), "= 0\n\n");
  EXPECT_EQ(Ask("hiscore_add 1 5 1 ok late"), "= 0\n\n");
  EXPECT_EQ(testing::ReadBytes("Hiscores.dat"), file);
  EXPECT_EQ(RankLine(Ask("hiscores"), 10), "10 1 2 5 1 p1");
}

TEST_F(HiscoreCommandsTest, CancelledFirstResultWritesNothing) {
  EXPECT_EQ(Ask("hiscore_add 10 10 1 cancel"), "= 0\n\n");
  EXPECT_TRUE(dir.Entries().empty());
}

// The engine's own input loses its control characters to the preprocessing,
// but a name typed in the window or planted in the file may hold any byte.
TEST_F(HiscoreCommandsTest, StoredControlCharactersDoNotBreakTheAnswer) {
  // A second store on the same file stands in for the window, so the session has to pick up what
  // another object wrote.
  HiscoreStore window_side = testing::HiscoresIn({});  // Hiscores.dat in the current directory
  testing::ScriptedHiscoreWindow window(window_side);
  window.answer = {true, "a\rb\nc"};
  ASSERT_EQ(testing::OfferResult({window_side, window}, 1, 1, 1).rank, 1);
  // Written out raw, the line feed would end the entry early and shift every rank after it.
  EXPECT_EQ(RankLine(Ask("hiscores"), 1), "1 2 1 1 1 a?b?c");
}

// A wrong word count or a word that is not a number is a syntax error, while a number out of range
// is an invalid argument. The refused values lie just outside the limits: 2147483648, 65536, 256
// and -1.
TEST_F(HiscoreCommandsTest, BadArgumentsAreRefused) {
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      {"hiscore_add 1 2 3", "? syntax error\n\n"},
      {"hiscore_add 1 2 3 maybe x", "? syntax error\n\n"},
      {"hiscore_add 1 2 3 cancel now", "? syntax error\n\n"},
      {"hiscore_add x 2 3 ok n", "? syntax error\n\n"},
      {"hiscore_add 2147483648 2 3 ok n", "? invalid argument\n\n"},
      {"hiscore_add 1 65536 3 ok n", "? invalid argument\n\n"},
      {"hiscore_add 1 2 256 ok n", "? invalid argument\n\n"},
      {"hiscore_add 1 -1 3 ok n", "? invalid argument\n\n"},
      {"hiscores 1", "? syntax error\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ask(c.line), c.answer) << c.line;
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_EQ(Ask("known_command hiscore_add"), "= true\n\n");
}

// A save that fails is answered as a failure, with its reason; the entry
// stays in the table for the rest of the run.
struct UnsavedCase {
  const char* what;
  // Sets up the obstacle when called; releasing the returned pointer takes it away again.
  std::function<std::shared_ptr<void>()> make;  // held while the result is offered
  const char* answer;
};

TEST_F(HiscoreCommandsTest, FailedSaveIsAnsweredWithItsReason) {
  const UnsavedCase cases[] = {
      {"a directory at the path",
       [] {
         std::filesystem::create_directory("Hiscores.dat");
         // A shared_ptr built with a deleter calls it even when the pointer it holds is null, so
         // this works as a plain scope guard.
         return std::shared_ptr<void>(nullptr, [](void*) { std::filesystem::remove("Hiscores.dat"); });
       },
       "? records not saved: not a regular file\n\n"},
      {"a dangling symlink",
       [] {
         std::filesystem::create_symlink("/nonexistent/x", "Hiscores.dat");
         return std::shared_ptr<void>(nullptr, [](void*) { std::filesystem::remove("Hiscores.dat"); });
       },
       "? records not saved: a link stands at the file's name\n\n"},
      {"the file size limit", [] { return std::make_shared<testing::FileSizeLimit>(0); },
       "? records not saved: file size limit exceeded\n\n"},
      {"another copy holding the lock",
       [] {
         auto lock = std::make_shared<DurableFolder>(std::filesystem::path{});
         // A false result means the lock was taken. It belongs to the folder object, which the
         // caller keeps alive through the shared_ptr<void>.
         EXPECT_FALSE(lock->Lock("Hiscores.dat", std::chrono::milliseconds(0)));
         return lock;
       },
       "? records not saved: locked by another copy\n\n"},
  };
  // Keeps the lock case short: the save gives up after 20 milliseconds.
  session.engine().hiscores.SetLockWait(std::chrono::milliseconds(20));
  int points = 100;
  for (const UnsavedCase& c : cases) {
    // Lives until the end of the pass, so each obstacle is gone before the next case sets up its
    // own.
    std::shared_ptr<void> held = c.make();
    // Points fall from 100 to 97, so the cases take ranks 1 to 4 in the order they are listed.
    const std::string line = "hiscore_add " + std::to_string(points--) + " 1 7 ok " + c.what;
    EXPECT_EQ(Ask(line), c.answer) << c.what;
  }
  EXPECT_TRUE(dir.Entries().empty()) << "nothing saved, nothing left";
  const std::string listed = Ask("hiscores");
  // The names are the first 20 characters of each case.
  EXPECT_EQ(RankLine(listed, 1), "1 1 7 1 100 a directory at the p") << "the entries stay in the table";
  EXPECT_EQ(RankLine(listed, 4), "4 2 7 1 97 another copy holding");

  // One successful save writes the whole table, including the four entries whose own saves failed.
  // In the new run rank 4 shows 1 instead of 2, because "saved" is now the latest entry.
  EXPECT_EQ(Ask("hiscore_add 1 1 7 ok saved"), "= 5\n\n") << "with room again every entry is saved";
  Session nextRun;
  EXPECT_EQ(RankLine(nextRun.HandleLine("hiscores"), 4), "4 1 7 1 97 another copy holding");
}

}  // namespace
}  // namespace bramblox::engine
