#pragma once
// The engine's high-score window: nothing is shown (the record holder's
// name is answered by the headless front end, as set beforehand).

#include "core/game/hiscore_window.h"
#include "core/records/hiscore_store.h"

namespace bramblox::engine {

class EngineHiscoreWindow final : public HiscoreWindow {
 public:
  explicit EngineHiscoreWindow(HiscoreStore& store) : store_(store) {}

  bool RecordsReady() const override { return ready_; }
  void ReadRecords() override;
  void ShowScores() override;
  void RecordsChanged() override {}

 private:
  HiscoreStore& store_;
  bool ready_ = false;
};

}  // namespace bramblox::engine
