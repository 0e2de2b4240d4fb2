#pragma once
// A high-score window that records what the table asks of it, and the whole
// offer of a result played as the game plays it, the record holder's name
// answered from a script.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/game/hiscore_window.h"
#include "core/game/records_offer.h"
#include "core/records/durable_folder.h"
#include "core/records/hiscore_store.h"

namespace bramblox::testing {

// The table kept as Hiscores.dat in the folder, as the game keeps it.
inline HiscoreStore HiscoresIn(const std::filesystem::path& folder, Durability durability = Durability::Flushed) {
  return HiscoreStore(std::make_shared<DurableFolder>(folder, durability));
}

class ScriptedHiscoreWindow : public HiscoreWindow {
 public:
  explicit ScriptedHiscoreWindow(HiscoreStore& store) : store_(store) {}

  bool RecordsReady() const override { return ready; }
  void ReadRecords() override {
    calls += "init ";
    store_.Load();
    ready = true;
  }
  void ShowScores() override {
    if (!ready) ReadRecords();
    calls += "show ";
  }
  void RecordsChanged() override { calls += "put "; }

  // How OfferResult answers the record holder's name: OK with the text, or
  // cancelled.
  struct ScriptedName {
    bool ok = false;
    std::string text;
  };
  ScriptedName answer{true, "Игрок"};
  bool ready = false;
  std::string calls;  // what was asked, in order ("ask" for the name)

 private:
  HiscoreStore& store_;
};

// The result offered: ranked, the name asked when it enters the table (the
// window's scripted answer), entered.
struct ScriptedRecords {
  HiscoreStore& store;
  ScriptedHiscoreWindow& window;
};
inline AddHiscoreResult OfferResult(const ScriptedRecords& scripted, std::int32_t points, std::uint16_t moves,
                                    std::uint8_t game) {
  const Records records{scripted.store, scripted.window};
  if (RankOffered(records, points, moves, game) == 0) return {};
  scripted.window.calls += "ask ";
  const ScriptedHiscoreWindow::ScriptedName& name = scripted.window.answer;
  return EnterResult(records, points, moves, game, name.ok ? std::optional(name.text) : std::nullopt);
}

}  // namespace bramblox::testing
