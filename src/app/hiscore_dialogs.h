#pragma once
// The window side of the high-score table: the table window and the record
// holder's name dialog, both made once over the main window and kept, as the
// table asks for them.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/game/hiscore_window.h"

class QWidget;

namespace bramblox {

class HiscoreStore;
class THiscForm;
class TInputName;

class HiscoreDialogs final : public HiscoreWindow {
 public:
  // Both windows belong to `mainWindow` and are centred on it.
  HiscoreDialogs(QWidget& mainWindow, HiscoreStore& store);

  bool RecordsReady() const override;
  void ReadRecords() override;
  void ShowScores() override;
  // Opens the record holder's name dialog, modal to the main window and
  // centred on it, without waiting: answered gets the name typed on OK,
  // nothing when the close box refused the entry.
  void AskRecordName(std::function<void(std::optional<std::string>)> answered);
  void RecordsChanged() override;

  THiscForm* const HiscForm;
  TInputName* const InputName;

 private:
  QWidget& mainWindow_;
};

}  // namespace bramblox
