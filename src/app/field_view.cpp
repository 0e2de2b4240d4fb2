#include "field_view.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <qdrawutil.h>

namespace bramblox {

TFieldPictures::TFieldPictures() {
  QDirIterator it(QStringLiteral(":/field"));
  while (it.hasNext()) {
    const QString path = it.next();
    byLowerCaseName_.insert(QFileInfo(path).completeBaseName().toLower(), QImage(path));
  }
}

QImage TFieldPictures::Picture(const QString& name) const { return byLowerCaseName_.value(name.toLower()); }

QString PictureName(const TCell& cell) {
  if (cell.Chips < 1 || cell.Chips > 3) return QStringLiteral("pop");
  return QString::number(cell.Chips) + (cell.Owner == 1 ? QLatin1Char('r') : QLatin1Char('b'));
}

TSquareImage::TSquareImage(QWidget* parent) : QWidget(parent) { setEnabled(false); }

void TSquareImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

QImage& TSquareImage::DrawablePicture() {
  if (picture_.format() != QImage::Format_RGB32) picture_ = picture_.convertToFormat(QImage::Format_RGB32);
  return picture_;
}

void TSquareImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

TFieldPanel::TFieldPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel1"));
  CreateFieldImages();
}

void TFieldPanel::CreateFieldImages() {
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      auto* image = new TSquareImage(this);
      image->setGeometry(40 * c - 37, 40 * r - 37, kPictureSize, kPictureSize);
      images_[SquareIndex(c, r)] = image;
    }
  }
  const QRect first = FieldImage(1, 1)->geometry();
  const QRect last = FieldImage(kColumns, kRows)->geometry();
  clickBounds_ = {static_cast<std::uint16_t>(first.left()), static_cast<std::uint16_t>(first.top()),
                  static_cast<std::uint16_t>(last.left() + kPictureSize - 1),
                  static_cast<std::uint16_t>(last.top() + kPictureSize - 1)};
}

void TFieldPanel::paintEvent(QPaintEvent*) {
  // Black behind the pictures; a raised outer and a lowered inner bevel.
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  qDrawShadePanel(&painter, rect(), palette(), false, 1);
  qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), true, 1);
}

void TFieldPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TFieldPanel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (onMouseUp) onMouseUp(qFloor(event->position().x()), qFloor(event->position().y()));
}

}  // namespace bramblox
