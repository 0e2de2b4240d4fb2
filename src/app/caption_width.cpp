#include "caption_width.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace bramblox {

namespace {
// The window's icon and the minimise, maximise and close buttons, about 24
// pixels each with their gaps, as desktops draw them.
constexpr int kTitleBarButtons = 4 * 24;
}  // namespace

int CaptionWidth(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarButtons;
}

void FitDialogToCaption(QWidget& dialog) {
  const int width = dialog.width();
  const int needed = CaptionWidth(dialog.windowTitle());
  if (needed <= width) return;
  const int shift = (needed - width) / 2;
  for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->x() <= 0 && child->x() + child->width() >= width) {
      child->resize(child->width() + needed - width, child->height());
    } else {
      child->move(child->x() + shift, child->y());
    }
  }
  dialog.setFixedWidth(needed);
}

void FitMessageBoxToCaption(QMessageBox& box) {
  // The box sizes itself to its layout's minimum when shown; a spacer across
  // the whole grid sets that minimum.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QMargins margins = grid->contentsMargins();
  const int room = CaptionWidth(box.windowTitle()) - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace bramblox
