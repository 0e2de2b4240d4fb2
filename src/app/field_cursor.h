#pragma once
// The keyboard's cursor on the field: a frame around one square, moved by
// the arrow keys. It shows only once the keyboard is used and hides again on
// a mouse click; where it stands is the window's business alone, not the
// game's. The square it shows on is the field's focus for assistive
// technology.

#include <QWidget>

#include "core/rules/field.h"

namespace bramblox {

class TFieldPanel;

class TFieldCursor : public QWidget {
 public:
  explicit TFieldCursor(TFieldPanel* panel);

  Square At() const { return at_; }
  // Steps by (columns, rows), staying on the field. A hidden cursor is only
  // shown where it stands: the player has not seen it yet.
  void Step(int columns, int rows);
  void Show();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Place();

  TFieldPanel* panel_;
  Square at_{5, 3};
};

}  // namespace bramblox
