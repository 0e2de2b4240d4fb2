#pragma once
// The window side of the high-score table: the table window and the record
// holder's name dialog, both made once over the main window and kept, as the
// table asks for them.

#include <QString>

#include "core/game/hiscore_window.h"

class QWidget;

namespace bramblox {

class HiscoreTable;
class THiscForm;
class TInputName;

class HiscoreDialogs final : public HiscoreWindow {
 public:
  // Both windows belong to `mainWindow` and are centred on it.
  HiscoreDialogs(QWidget& mainWindow, HiscoreTable& table);

  bool HiscoreWindowReady() const override;
  void HiscoreInit() override;
  void ShowScores() override;
  // Modal, centred on the main window; OK and the name typed, or the close box.
  RecordName AskRecordName() override;
  void PutHiscoreToForm() override;

  THiscForm* const HiscForm;
  TInputName* const InputName;

 private:
  QWidget& mainWindow_;
};

}  // namespace bramblox
