#pragma once
// The dialog that asks the names of two players at one machine. It is made
// once and kept, so it offers the names typed last time.

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bramblox {

class TInput2Names : public QDialog {
 public:
  explicit TInput2Names(QWidget* parent);

  // The players' captions in red and blue, or in the palette's text colour
  // (for high contrast).
  void ShowPlayerColours(bool coloured);

  QFrame* Bevel1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow
};

}  // namespace bramblox
