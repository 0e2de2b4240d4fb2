#pragma once
// The engine's high-score window: the name dialog gives the answer set
// beforehand, and nothing is shown.

#include "core/game/hiscore_window.h"
#include "core/records/hiscore_table.h"

namespace bramblox::engine {

class EngineHiscoreWindow final : public HiscoreWindow {
 public:
  explicit EngineHiscoreWindow(HiscoreTable& table) : table_(table) {}

  bool HiscoreWindowReady() const override { return ready_; }
  void HiscoreInit() override;
  void ShowScores() override;
  RecordName AskRecordName() override { return answer; }
  void PutHiscoreToForm() override {}

  RecordName answer;  // cancelled unless the script says otherwise

 private:
  HiscoreTable& table_;
  bool ready_ = false;
};

}  // namespace bramblox::engine
