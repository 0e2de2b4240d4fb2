/*
 * Plays a record through on a controller whose front end, score window and store are locals of the
 * call, so the game it works on is not the one in progress.
 */
#include "core/game/game_record_check.h"

#include "core/game/headless_front_end.h"
#include "core/game/hiscore_window.h"
#include "core/records/hiscore_store.h"

namespace bramblox {

namespace {

// Playing a record through offers no result: no table is ever shown.
class NoRecordsWindow : public HiscoreWindow {
 public:
  bool RecordsReady() const override { return true; }
  void ReadRecords() override {}
  void ShowScores() override {}
  void RecordsChanged() override {}
};

}  // namespace

CheckedRecord CheckGameRecord(const GameRecord& record, const GameController::ReplayProgress& progress) {
  HeadlessFrontEnd unseen;
  NoRecordsWindow noRecords;
  HiscoreStore noStore(nullptr);
  GameController game(unseen, unseen, {noStore, noRecords});
  auto opened = std::make_shared<GameController::OpenedGame>();
  // PlayThrough fills opened in place, so it is handed out only when no fault came back; otherwise
  // whatever it holds is dropped here.
  if (const std::optional<RecordFault> fault = game.PlayThrough(record, *opened, progress)) return {nullptr, *fault};
  return {std::move(opened)};
}

}  // namespace bramblox
