// The kept tournament in its storage: kept in place of the one before,
// taken once, and two copies of the game closing at the same moment leave
// one tournament that the token names, never a record no token names.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/records/durable_folder.h"
#include "core/records/kept_tournament_store.h"
#include "support/temp_dir.h"

namespace bramblox {
namespace {

using testing::TempDir;

// Settings shared by the running copies, as the user's settings file is.
// Reading takes a while, as reading a settings file does, so that two
// copies closing together both read before either writes.
class SharedSettings final : public SettingsStore {
 public:
  StoredSetting Value(std::string_view key) const override {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::lock_guard<std::mutex> hold(mutex_);
    const auto found = values_.find(std::string(key));
    if (found == values_.end()) return {};
    return {true, found->second};
  }
  void SetText(std::string_view key, std::string_view text) override {
    const std::lock_guard<std::mutex> hold(mutex_);
    values_[std::string(key)] = std::string(text);
  }
  void SetNumber(std::string_view key, std::int64_t number) override { SetText(key, std::to_string(number)); }
  void Remove(std::string_view key) override {
    const std::lock_guard<std::mutex> hold(mutex_);
    values_.erase(std::string(key));
  }
  bool Sync() override { return true; }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> values_;
};

std::string Token(char digit) { return std::string(kKeepTokenDigits, digit); }

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(KeepToken, OnlyTheFormKeepWritesIsTaken) {
  EXPECT_TRUE(IsKeepToken("0123456789abcdef0123456789abcdef"));
  for (const char* bad :
       {"", "0123456789abcdef", "0123456789ABCDEF0123456789abcdef", "../../../../etc/passwd/xxxxxxxxxx",
        "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcde/"}) {
    EXPECT_FALSE(IsKeepToken(bad)) << bad;
  }
}

TEST(KeptTournamentStore, KeptInPlaceOfTheOneBeforeAndTakenOnce) {
  TempDir dir;
  DurableFolder folder(dir.path());
  SharedSettings settings;
  KeptTournamentStore kept(folder, settings);
  EXPECT_FALSE(kept.Waiting());
  ASSERT_FALSE(kept.Keep(Bytes("first"), Token('1')));
  ASSERT_FALSE(kept.Keep(Bytes("second"), Token('2')));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tournament-" + Token('2') + ".bramblox"});
  EXPECT_TRUE(kept.Waiting());
  EXPECT_EQ(kept.Take(100), Bytes("second"));
  EXPECT_FALSE(kept.Waiting());
  EXPECT_EQ(kept.Take(100), std::nullopt) << "taken once";
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_FALSE(settings.Value(kKeptTournamentKey).present);
}

TEST(KeptTournamentStore, TwoCopiesClosingTogetherOrphanNoTournament) {
  TempDir dir;
  SharedSettings settings;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::atomic<int> ready{0};
    std::vector<std::optional<SaveFailure>> failures(2);
    auto close = [&](int copy) {
      DurableFolder folder(dir.path());
      KeptTournamentStore kept(folder, settings);
      ++ready;
      while (ready.load() < 2) std::this_thread::yield();
      failures[copy] = kept.Keep(Bytes("copy " + std::to_string(copy)), Token(copy == 0 ? 'a' : 'b'));
    };
    std::thread first(close, 0), second(close, 1);
    first.join();
    second.join();
    EXPECT_FALSE(failures[0]);
    EXPECT_FALSE(failures[1]);
    const StoredSetting token = settings.Value(kKeptTournamentKey);
    ASSERT_TRUE(token.text);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tournament-" + *token.text + ".bramblox"})
        << "one tournament kept, the one the token names";
  }

  // Two copies starting together: one of them resumes it.
  std::atomic<int> ready{0};
  std::atomic<int> taken{0};
  auto start = [&] {
    DurableFolder folder(dir.path());
    KeptTournamentStore kept(folder, settings);
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    if (kept.Take(100)) ++taken;
  };
  std::thread first(start), second(start);
  first.join();
  second.join();
  EXPECT_EQ(taken.load(), 1);
  EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
}  // namespace bramblox
