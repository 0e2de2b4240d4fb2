/*
 * Checks where the records file lands for each RecordsPlace. The fixture points the process's data
 * directory, current directory and application names at fresh places. Each test then asks
 * RecordsDirectory for the path, writes one record there through AddRecord, and looks for
 * Hiscores.dat on disk.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/records_place.h"
#include "core/game/records_offer.h"
#include "core/records/hiscore_codec.h"
#include "core/records/hiscore_store.h"
#include "support/hiscore_test_window.h"
#include "support/temp_dir.h"

namespace bramblox::testing {
namespace {

// The per-user data directory moved into a fresh one that does not exist yet,
// and a fresh current directory.
class RecordsPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // All four settings belong to the whole process and would leak into later tests if not put
    // back.
    savedDataHome_ = qgetenv("XDG_DATA_HOME");
    savedCurrent_ = std::filesystem::current_path();
    savedOrganization_ = QCoreApplication::organizationName();
    savedApplication_ = QCoreApplication::applicationName();
    // Neither "data" nor "new" exists, so more than one level has to be created.
    qputenv("XDG_DATA_HOME", (home.path() / "data" / "new").c_str());
    std::filesystem::current_path(current.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Trevanic"));
    QCoreApplication::setApplicationName(QStringLiteral("Bramblox"));
  }
  void TearDown() override {
    // Runs before the TempDir members are destroyed, so the process has left the directory by
    // then.
    std::filesystem::current_path(savedCurrent_);
    // A null array means the variable was not set, an empty one that it was set to nothing; only
    // the first is unset again.
    if (savedDataHome_.isNull()) {
      qunsetenv("XDG_DATA_HOME");
    } else {
      qputenv("XDG_DATA_HOME", savedDataHome_);
    }
    QCoreApplication::setOrganizationName(savedOrganization_);
    QCoreApplication::setApplicationName(savedApplication_);
  }

  // Offers a result that enters the empty table and names it.
  static void AddRecord(const std::filesystem::path& directory) {
    HiscoreStore table = HiscoresIn(directory);
    ScriptedHiscoreWindow window(table);
    const AddHiscoreResult result = OfferResult({table, window}, 10, 20, 3);
    ASSERT_EQ(result.rank, 1);
    ASSERT_FALSE(result.unsaved);
  }

  TempDir home;
  TempDir current;

 private:
  QByteArray savedDataHome_;
  std::filesystem::path savedCurrent_;
  QString savedOrganization_;
  QString savedApplication_;
};

TEST_F(RecordsPlaceTest, FromATerminalTheRecordsStayInTheCurrentDirectory) {
  const std::filesystem::path directory = RecordsDirectory(RecordsPlace::CurrentDirectory);
  // An empty path joined with a file name leaves the bare name, which resolves against the current
  // directory.
  EXPECT_TRUE(directory.empty());
  AddRecord(directory);
  EXPECT_EQ(std::filesystem::file_size(current.path() / "Hiscores.dat"), kHiscoreFileBytes);
  EXPECT_FALSE(std::filesystem::exists(home.path() / "data")) << "no per-user directory is made";
}

TEST_F(RecordsPlaceTest, FromTheDesktopTheyGoToThePerUserDataDirectoryMadeIfMissing) {
  // Organisation and application names, set in SetUp, form the last two levels.
  const std::filesystem::path expected = home.path() / "data" / "new" / "Trevanic" / "Bramblox";
  const std::filesystem::path directory = RecordsDirectory(RecordsPlace::UserData);
  EXPECT_EQ(directory, expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  EXPECT_EQ(RecordsDirectory(RecordsPlace::UserData), expected) << "and found again once it exists";

  AddRecord(directory);
  EXPECT_EQ(std::filesystem::file_size(expected / "Hiscores.dat"), kHiscoreFileBytes);
  EXPECT_TRUE(current.Entries().empty()) << "nothing lands in the current directory";
}

}  // namespace
}  // namespace bramblox::testing
