/*
 * Draws the field and turns mouse and assistive input into calls of onMouseUp. Each TSquareImage
 * keeps a cell, a picture name and a list of marks, and composes them afresh at every paint from
 * the pictures that TFieldPanel owns and its squares share by reference. ShowCell picks the
 * picture from the cell, while SetPicture can show another one without changing the cell. The
 * panel creates the squares, converts between squares counted from 1 and grid places counted from
 * 0, and passes on reports and keyboard focus.
 */
#include "field_view.h"

#include <qdrawutil.h>
#include <QDirIterator>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "app_texts.h"
#include "field_texts.h"

namespace bramblox {

TFieldPictures::TFieldPictures() {
  QDirIterator it(QStringLiteral(":/field"));
  while (it.hasNext()) {
    const QString path = it.next();
    byLowerCaseName_.insert(QFileInfo(path).completeBaseName().toLower(), QImage(path));
  }
}

QImage TFieldPictures::Picture(const QString& name) const { return byLowerCaseName_.value(name.toLower()); }

// Sizes other than the resource's own are drawn once and kept in drawn_, which is mutable so that
// this const method can fill it. An unknown name or an empty size gives a null image and is not
// stored.
QImage TFieldPictures::PictureAt(const QString& name, QSize pixels) const {
  if (pixels == QSize(art::kSquareUnits, art::kSquareUnits)) return Picture(name);
  const QString key = QStringLiteral("%1 %2x%3").arg(name.toLower()).arg(pixels.width()).arg(pixels.height());
  if (const auto found = drawn_.constFind(key); found != drawn_.constEnd()) return *found;
  const std::optional<art::Picture> picture = art::PictureNamed(name.toStdString());
  if (!picture || pixels.isEmpty()) return {};
  // Format_RGB32 holds one 32-bit QRgb a pixel, which is what lets the loop write whole pixels
  // through the scan line pointer.
  QImage image(pixels, QImage::Format_RGB32);
  const std::vector<art::Rgb> colours = art::Draw(*picture, pixels.width(), pixels.height());
  for (int y = 0; y < pixels.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const art::Rgb c = colours[static_cast<std::size_t>(y * pixels.width() + x)];
      line[x] = qRgb(c.r, c.g, c.b);
    }
  }
  drawn_.insert(key, image);
  return image;
}

// Two chips of owner 1 give "2r"; two of another owner give "2b". Counts outside 1 to 3 give "pop"
// whoever the owner is.
QString PictureName(const TCell& cell) {
  if (cell.Chips < 1 || cell.Chips > 3) return QStringLiteral("pop");
  return QString::number(cell.Chips) + (cell.Owner == 1 ? QLatin1Char('r') : QLatin1Char('b'));
}

TSquareImage::TSquareImage(QWidget* parent, const TFieldPictures& pictures, Square square)
    : QWidget(parent), pictures_(pictures), square_(square) {
  setEnabled(false);
}

void TSquareImage::ShowCell(const TCell& cell) {
  // Compared before cell_ is overwritten. The picture is set even for an equal cell, because
  // SetPicture also clears marks and restores a picture shown in between; only the name's
  // announcement depends on a change.
  const bool changed = cell != cell_;
  cell_ = cell;
  SetPicture(PictureName(cell));
  if (changed) TellCellNameChanged(this);
}

void TSquareImage::SetSecondPlayerMarked(bool marked) {
  secondPlayerMarked_ = marked;
  update();
}

void TSquareImage::SetPicture(const QString& name) {
  name_ = name;
  marks_.clear();
  update();
}

void TSquareImage::XorSquare(int from, int to, QRgb pen) {
  // Kept in units rather than painted at once, so that the mark can be redrawn at any pixel size.
  // As marks are XORed, the same one added twice cancels itself out.
  marks_.push_back({std::min(from, to), std::max(from, to), pen});
  update();
}

// A white diamond with a black edge in the middle of the ball, its size
// growing with the chips as the ball does: a shape where colour alone is
// not seen.
void TSquareImage::DrawSecondPlayerMark(QImage& picture) const {
  static constexpr double kHalfWidths[3] = {4.5, 6, 7.5};  // units, for 1 to 3 chips
  // The index needs 1 to 3 chips, which PictureAt checks before calling. For 2 chips on a picture
  // 78 pixels wide, half is 6 * 78 / 39 = 12 pixels.
  const double half = kHalfWidths[cell_.Chips - 1] * picture.width() / double(art::kSquareUnits);
  const QPointF centre(picture.width() / 2.0, picture.height() / 2.0);
  const QPointF corners[4] = {centre + QPointF(0, -half), centre + QPointF(half, 0), centre + QPointF(0, half),
                              centre + QPointF(-half, 0)};
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, std::max(1.0, picture.width() / double(art::kSquareUnits))));
  painter.setBrush(Qt::white);
  painter.drawPolygon(corners, 4);
}

QImage TSquareImage::PictureAt(QSize pixels) const {
  QImage picture = pictures_.PictureAt(name_, pixels);
  // The name is compared as well because SetPicture may be showing a picture that is not the
  // cell's, such as "pop"; the diamond would then lie on a square without its ball.
  const bool secondPlayerMark =
      secondPlayerMarked_ && cell_.Owner == 2 && cell_.Chips >= 1 && cell_.Chips <= 3 && name_ == PictureName(cell_);
  if ((marks_.empty() && !secondPlayerMark) || picture.isNull()) return picture;
  // QImage shares its data until it is written to, so the drawing below goes to a copy and the
  // picture held by TFieldPictures stays free of marks.
  picture.convertTo(QImage::Format_RGB32);
  if (secondPlayerMark) DrawSecondPlayerMark(picture);
  if (marks_.empty()) return picture;
  // Unit u starts at pixel u * pixels / 39, rounded, on each axis.
  auto x = [&](int u) { return qRound(u * pixels.width() / double(art::kSquareUnits)); };
  auto y = [&](int u) { return qRound(u * pixels.height() / double(art::kSquareUnits)); };
  // Right and bottom are exclusive, hence the - 1. Neighbouring areas round the same unit edge and
  // so neither overlap nor leave a gap: at 78 pixels, units 3 to 4 cover pixels 6 and 7.
  auto area = [&](int left, int top, int right, int bottom) {
    return QRect(QPoint(x(left), y(top)), QPoint(x(right) - 1, y(bottom) - 1));
  };
  QPainter painter(&picture);
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (const Mark& m : marks_) {
    // The polygon's inside covers units from..to-1; its one-unit outline the
    // rows and columns `from` and `to`, each pixel once.
    painter.fillRect(area(m.from, m.from, m.to, m.to), Qt::white);
    const QColor pen = QColor::fromRgb(m.pen);
    painter.fillRect(area(m.from, m.from, m.to + 1, m.from + 1), pen);
    painter.fillRect(area(m.from, m.to, m.to + 1, m.to + 1), pen);
    // The side strips leave out the rows `from` and `to`, whose corners are already drawn; a
    // second XOR would take the pen colour off them again.
    painter.fillRect(area(m.from, m.from + 1, m.from + 1, m.to), pen);
    painter.fillRect(area(m.to, m.from + 1, m.to + 1, m.to), pen);
  }
  return picture;
}

void TSquareImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The square's corners on the device, rounded to whole pixels: the picture
  // is drawn for that many pixels and put there pixel for pixel, so that no
  // scaling blurs it whatever the screen's pixel ratio.
  const QTransform toDevice = painter.deviceTransform();
  // Both corners are rounded, not the size, so the pixel count can differ between squares. At
  // ratio 1.25, with the panel at the device's origin, a square from 3 to 42 runs from 3.75 to
  // 52.5, rounded to 4 and 53: 49 pixels.
  const QPoint topLeft = toDevice.map(QPointF(0, 0)).toPoint();
  const QPoint bottomRight = toDevice.map(QPointF(width(), height())).toPoint();
  // The inverse cancels the painter's own scaling and leaves only the shift to topLeft, so one
  // picture pixel falls on one device pixel.
  painter.setWorldTransform(QTransform::fromTranslate(topLeft.x(), topLeft.y()) * toDevice.inverted(), true);
  painter.drawImage(0, 0, PictureAt(QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())));
}

TFieldPanel::TFieldPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel1"));
  InstallAccessibleGrids();
  setAccessibleName(Text::tr("Поле"));
  CreateFieldImages();
  notice_ = new TTurnNotice(this);
  SettleAccessibleGrid(this);
}

// Gives no place for a widget that is not a square of this panel. Places count from 0 and squares
// from 1: C3 R2 is row 1, column 2.
std::optional<GridPlace> TFieldPanel::PlaceOf(const QWidget* cell) const {
  const auto* image = dynamic_cast<const TSquareImage*>(cell);
  if (!image || image->parentWidget() != this) return std::nullopt;
  return GridPlace{image->At().Row - 1, image->At().Column - 1};
}

QString TFieldPanel::CellName(GridPlace place) const {
  const TSquareImage* image = FieldImage(place.column + 1, place.row + 1);
  return CellText(image->At(), image->Cell());
}

std::optional<GridPlace> TFieldPanel::FocusedCell() const {
  if (!keyboardSquare_) return std::nullopt;
  return GridPlace{keyboardSquare_->Row - 1, keyboardSquare_->Column - 1};
}

void TFieldPanel::PressCell(GridPlace place) {
  // As a click in the middle of the square.
  const QRect square = FieldImage(place.column + 1, place.row + 1)->geometry();
  // The geometry is in panel coordinates, the same that mouseReleaseEvent reports, so both ways in
  // reach the same handler. A disabled panel takes no press here either.
  if (isEnabled() && onMouseUp) onMouseUp(square.center().x(), square.center().y());
}

void TFieldPanel::SetKeyboardSquare(std::optional<Square> square) {
  if (square == keyboardSquare_) return;
  keyboardSquare_ = square;
  TellKeyboardSquare();
}

void TFieldPanel::TellKeyboardSquare() {
  // With no keyboard square the focus is told as being on the window instead.
  TellCellFocused(keyboardSquare_ ? FieldImage(keyboardSquare_->Column, keyboardSquare_->Row) : window());
}

void TFieldPanel::Tell(const QString& report) {
  report_ = report;
  TellDescriptionChanged(this);
  // The focused square is told as well as the table, since the focus lies on the square and not on
  // the panel.
  if (keyboardSquare_) TellDescriptionChanged(FieldImage(keyboardSquare_->Column, keyboardSquare_->Row));
  if (QAccessible::isActive()) notice_->Announce(report);
}

void TFieldPanel::SetSecondPlayerMarked(bool marked) {
  for (TSquareImage* image : images_) image->SetSecondPlayerMarked(marked);
}

void TFieldPanel::CreateFieldImages() {
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      auto* image = new TSquareImage(this, pictures_, {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)});
      // Squares stand 40 units apart and are 39 wide, leaving a black line of one unit: column 1
      // covers 3 to 41, column 2 starts at 43.
      image->setGeometry(40 * c - 37, 40 * r - 37, kPictureSize, kPictureSize);
      images_[SquareIndex(c, r)] = image;
    }
  }
  const QRect first = FieldImage(1, 1)->geometry();
  const QRect last = FieldImage(kColumns, kRows)->geometry();
  // The bounds include their last pixel. With 9 columns and 6 rows the last square starts at 323,
  // 203, so they run from 3, 3 to 361, 241.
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

// Qt sends the release to the widget that accepted the press, so without this the panel could miss
// its mouse-up.
void TFieldPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TFieldPanel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Floor keeps a fractional position in the pixel it lies in: 41.7 stays in column 1, where
  // rounding would move it to the line at 42.
  if (onMouseUp) onMouseUp(qFloor(event->position().x()), qFloor(event->position().y()));
}

}  // namespace bramblox
