// The store keeps the table through any storage: the bytes a folder of
// files gets are the bytes a storage in memory (a web page's) gets, another
// copy's save is merged the same way, and a storage that refuses is said.

#include <gtest/gtest.h>

#include <memory>

#include "core/records/durable_folder.h"
#include "core/records/hiscore_codec.h"
#include "core/records/hiscore_store.h"
#include "support/memory_storage.h"
#include "support/temp_dir.h"

namespace bramblox {
namespace {

using testing::MemoryStorage;
using testing::TempDir;

constexpr THiscStamp kStamp{2026, 12, 6, 19, 1, 2, 3, 4};

TEST(HiscoreStore, AnyStorageGetsTheSameBytes) {
  TempDir dir;
  auto memory = std::make_shared<MemoryStorage>();
  HiscoreStore inFiles(std::make_shared<DurableFolder>(dir.path()));
  HiscoreStore inMemory(memory);
  for (HiscoreStore* store : {&inFiles, &inMemory}) {
    store->Load();
    EXPECT_EQ(store->Record(50, 10, 4, "Вася", kStamp).rank, 1);
    EXPECT_EQ(store->Record(30, 10, 4, "Петя", kStamp).rank, 2);
  }
  EXPECT_EQ(memory->items.at("Hiscores.dat"), testing::ReadBytes(dir.path() / "Hiscores.dat"));
  EXPECT_EQ(inMemory.Table().Slot(1).Stamp.Year, 2026) << "the time given is the entry's";
  EXPECT_FALSE(memory->locked) << "the lock is let go";
}

TEST(HiscoreStore, AnotherCopysSaveIsMergedAndARefusalSaid) {
  auto memory = std::make_shared<MemoryStorage>();
  HiscoreStore a(memory), b(memory);
  a.Load();
  b.Load();
  ASSERT_FALSE(a.Record(100, 1, 3, "A", kStamp).unsaved);
  const AddHiscoreResult added = b.Record(50, 1, 3, "B", kStamp);
  EXPECT_FALSE(added.unsaved);
  EXPECT_EQ(added.rank, 2) << "ranked into what the other copy saved";
  EXPECT_EQ(NameText(b.Table().Slot(1)), "A");

  memory->refuse = SaveFailure{SaveCause::DiskFull, 0};
  const AddHiscoreResult full = b.Record(10, 1, 3, "C", kStamp);
  ASSERT_TRUE(full.unsaved);
  EXPECT_EQ(full.unsaved->cause, SaveCause::DiskFull);
  EXPECT_EQ(NameText(b.Table().Slot(3)), "C") << "the entry stays in the table";
  memory->refuse.reset();
  memory->locked = true;  // another copy saving
  const AddHiscoreResult locked = b.Record(5, 1, 3, "D", kStamp);
  ASSERT_TRUE(locked.unsaved);
  EXPECT_EQ(locked.unsaved->cause, SaveCause::Locked);
}

}  // namespace
}  // namespace bramblox
