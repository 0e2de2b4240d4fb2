#pragma once
// The record holder's name dialog. Made once and kept, so it offers the name
// typed last time. Only its close box cancels it; Esc does nothing.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bramblox {

class TInputName : public QDialog {
 public:
  static constexpr int kMaxNameLength = 20;

  explicit TInputName(QWidget* mainWindow);  // FormCreate

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace bramblox
