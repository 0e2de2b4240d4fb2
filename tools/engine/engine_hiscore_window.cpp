/*
 * Loads the store at the first showing; later showings reuse it.
 */
#include "engine_hiscore_window.h"

namespace bramblox::engine {

void EngineHiscoreWindow::ReadRecords() {
  store_.Load();
  ready_ = true;
}

void EngineHiscoreWindow::ShowScores() {
  if (!ready_) ReadRecords();
}

}  // namespace bramblox::engine
