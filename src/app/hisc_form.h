#pragma once
// The high-score window: the ten places of the table in a grid of labels,
// the newest entry in bold. Not modal, so play can go on beside it. Made
// once; its grid is built the first time the table is shown or offered a
// result, and kept.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace bramblox {

class HiscoreStore;

class THiscForm : public QDialog {
 public:
  static constexpr int kRows = 11;    // the header, then places 1 to 10
  static constexpr int kColumns = 5;  // place, name, game, moves, points

  // Centred over `mainWindow` whenever it is shown.
  THiscForm(QWidget* mainWindow, HiscoreStore& store);

  bool RecordsReady() const { return ready_; }
  // Builds the grid, reads the stored table and fills the grid.
  void ReadRecords();
  // Copies places 1 to 10 of the table into the grid.
  void RecordsChanged();
  // Shows the window (building it first if need be), or brings it forward.
  void ShowScores();

  QFrame* Bevel1;
  QPushButton* Button1;
  // [row][column]; null until ReadRecords.
  QLabel* HiscoreLabels[kRows][kColumns]{};

 private:
  void Button1Click();

  HiscoreStore& store_;
  bool ready_ = false;
};

}  // namespace bramblox
