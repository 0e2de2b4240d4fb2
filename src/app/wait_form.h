#pragma once
// The host's window while it waits for the second player. The network code
// accepts it when that player arrives; "Отмена", Enter, Esc and the close
// box reject it.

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
