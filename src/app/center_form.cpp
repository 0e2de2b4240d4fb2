/*
 * Centres one window over another by their outer frames, without keeping the result on the screen.
 */
#include "center_form.h"

#include <QWidget>

namespace bramblox {

QPoint CenteredTopLeft(const QRect& main, const QSize& form) {
  const int left = main.left() + (main.width() - form.width()) / 2;
  int top = main.top() + (main.height() - form.height()) / 2;
  // Applies to a gap under 10 pixels: heights 400 and 384 give 8, so the form moves to 20.
  if (top < main.top() + 10) top = main.top() + 20;
  return {left, top};
}

void CenterForm(QWidget& form, const QWidget& main) {
  form.move(CenteredTopLeft(main.frameGeometry(), form.frameGeometry().size()));
}

}  // namespace bramblox
