/*
 * Draws the keyboard's frame as a child widget of the field panel and tells the panel which square
 * has it. Step changes at_ and Place moves the widget to match; the show and hide events report
 * the square or its absence.
 */
#include "field_cursor.h"

#include <QPainter>
#include <algorithm>

#include "field_view.h"

namespace bramblox {

namespace {
// The frame covers the gap line around the square and one pixel inside it.
constexpr int kFrame = 2;
}  // namespace

TFieldCursor::TFieldCursor(TFieldPanel* panel) : QWidget(panel), panel_(panel) {
  setObjectName(QStringLiteral("FieldCursor"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  Place();
  // An explicit hide keeps the cursor from appearing along with its parent.
  hide();
}

void TFieldCursor::Step(int columns, int rows) {
  if (isHidden()) {
    Show();
    return;
  }
  // The sum is an int and is clamped before it is narrowed: from column 1 a step of -1 gives 0,
  // then 1.
  at_.Column = static_cast<std::uint8_t>(std::clamp(at_.Column + columns, 1, kColumns));
  at_.Row = static_cast<std::uint8_t>(std::clamp(at_.Row + rows, 1, kRows));
  Place();
}

void TFieldCursor::Show() {
  show();
  raise();
}

void TFieldCursor::Place() {
  const int size = TFieldPanel::kPictureSize + 2 * (kFrame - 1);
  // Column 1 gives 40 - 37 - 1 = 2, one pixel before the picture at 3.
  setGeometry(40 * at_.Column - 37 - (kFrame - 1), 40 * at_.Row - 37 - (kFrame - 1), size, size);
  if (isVisible()) panel_->SetKeyboardSquare(at_);
}

void TFieldCursor::showEvent(QShowEvent*) { panel_->SetKeyboardSquare(at_); }

void TFieldCursor::hideEvent(QHideEvent*) { panel_->SetKeyboardSquare(std::nullopt); }

void TFieldCursor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QPen pen(QColor(255, 215, 0));
  pen.setWidth(kFrame);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  // Moved in by half the pen's width, so the whole line falls inside the widget.
  painter.drawRect(QRectF(rect()).adjusted(kFrame / 2.0, kFrame / 2.0, -kFrame / 2.0, -kFrame / 2.0));
}

}  // namespace bramblox
