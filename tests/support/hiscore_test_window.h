#pragma once
// A high-score window that records what the table asks of it and answers the
// name dialog from a script.

#include <string>

#include "core/game/hiscore_window.h"
#include "core/records/hiscore_table.h"

namespace bramblox::testing {

class ScriptedHiscoreWindow : public HiscoreWindow {
 public:
  explicit ScriptedHiscoreWindow(HiscoreTable& table) : table_(table) {}

  bool HiscoreWindowReady() const override { return ready; }
  void HiscoreInit() override {
    calls += "init ";
    table_.LoadHiscores();
    ready = true;
  }
  void ShowScores() override {
    if (!ready) HiscoreInit();
    calls += "show ";
  }
  RecordName AskRecordName() override {
    calls += "ask ";
    return answer;
  }
  void PutHiscoreToForm() override { calls += "put "; }

  RecordName answer{true, "Игрок"};
  bool ready = false;
  std::string calls;  // what was asked, in order

 private:
  HiscoreTable& table_;
};

}  // namespace bramblox::testing
