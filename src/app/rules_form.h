#pragma once
// The rules window: the rules of the game and of the tournament, read-only,
// beside the game (not modal). Made once and kept.

#include <QWidget>

class QPlainTextEdit;

namespace bramblox {

class TRulesForm : public QWidget {
 public:
  static constexpr int kLineCount = 68;

  explicit TRulesForm(QWidget* mainWindow);

  // The Help menu's "Rules": restores the window if it was minimised and
  // brings it forward if it is open; otherwise centres it on the main window
  // and shows it.
  void ShowRules();

  QPlainTextEdit* Memo1;
};

}  // namespace bramblox
