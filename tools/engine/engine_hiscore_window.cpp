#include "engine_hiscore_window.h"

namespace bramblox::engine {

void EngineHiscoreWindow::HiscoreInit() {
  table_.LoadHiscores();
  ready_ = true;
}

void EngineHiscoreWindow::ShowScores() {
  if (!ready_) HiscoreInit();
}

}  // namespace bramblox::engine
