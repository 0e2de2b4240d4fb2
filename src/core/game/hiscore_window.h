#pragma once
// What the high-score table asks of the window that shows it and of the
// record-holder's name dialog. The window implements this; the engine tool
// and the tests script it.

#include <string>

namespace bramblox {

class HiscoreWindow {
 public:
  virtual ~HiscoreWindow() = default;

  // Whether HiscoreInit has run; it runs once in the program's life.
  virtual bool HiscoreWindowReady() const = 0;
  // Builds the window, loads the table (LoadHiscores) and fills the window.
  virtual void HiscoreInit() = 0;
  // Shows the table window, not modal; builds it first if need be.
  virtual void ShowScores() = 0;

  struct RecordName {
    bool ok = false;   // closed with its OK button
    std::string text;  // UTF-8, as typed
  };
  // Asks the record-holder's name in a modal dialog.
  virtual RecordName AskRecordName() = 0;
  // Copies slots 1 to 10 of the table into the window.
  virtual void PutHiscoreToForm() = 0;
};

}  // namespace bramblox
