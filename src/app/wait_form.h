#pragma once
// The host's window while it waits for the second player, opened without
// waiting for it. The game accepts it when that player arrives; "Отмена",
// Enter, Esc and the close box reject it, which the window hands to the
// game as its CancelWaiting.

#include <QDialog>

class QLabel;
class QPushButton;

namespace bramblox {

class TWaitForm : public QDialog {
 public:
  explicit TWaitForm(QWidget* parent);

  QLabel* Label1;
  QPushButton* Button1;
};

}  // namespace bramblox
