#pragma once
// What the high-score table asks of the window that shows it (the record
// holder's name is a question of the game: question.h). The window
// implements this; the engine tool and the tests script it.

namespace bramblox {

class HiscoreWindow {
 public:
  virtual ~HiscoreWindow() = default;

  // Whether ReadRecords has run; it runs once in the program's life.
  virtual bool RecordsReady() const = 0;
  // Makes the window ready, reads the stored table (HiscoreStore::Load) and
  // shows its entries there.
  virtual void ReadRecords() = 0;
  // Shows the table window, not modal; makes it ready first if need be.
  virtual void ShowScores() = 0;

  // The table gained an entry: the window shows places 1 to 10 anew.
  virtual void RecordsChanged() = 0;
};

}  // namespace bramblox
