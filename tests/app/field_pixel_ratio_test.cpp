// The field on screens of more than one pixel a unit: the pictures and the
// move's marks are drawn for the screen's pixels, not scaled up, and the
// squares stay where they are in units.

#include <QSet>
#include <QtMath>

#include "window_fixture.h"

namespace bramblox::testing {
namespace {

constexpr int kUnits = TFieldPanel::kPictureSize;

// The panel as a screen of the given pixel ratio shows it.
QImage RenderAt(QWidget& widget, double ratio) {
  QImage image(qCeil(widget.width() * ratio), qCeil(widget.height() * ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::magenta);
  widget.render(&image);
  image.setDevicePixelRatio(1);
  return image;
}

// Where the square of a column and row lies on that screen: its corners in
// units, times the ratio, rounded to whole pixels.
QRect SquarePixels(int column, int row, double ratio) {
  const QPoint topLeft = (QPointF(40 * column - 37, 40 * row - 37) * ratio).toPoint();
  const QPoint bottomRight = (QPointF(40 * column + 2, 40 * row + 2) * ratio).toPoint();
  return {topLeft, bottomRight - QPoint(1, 1)};
}

QSet<QRgb> Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return colours;
}

class PixelRatioTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetUpPosition([&](GameState& s) {
      s.Position.Field.at(1, 1) = {1, 3};
      s.Position.Field.at(9, 6) = {2, 1};
      s.Position.Field.at(5, 3) = {1, 2};
    });
    window->ShowPosition();
  }
  TFieldPanel& panel() { return *window->Panel1; }
};

TEST_F(PixelRatioTest, EverySquareIsItsPictureDrawnForTheScreenInItsPlace) {
  for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(ratio);
    const QImage screen = RenderAt(panel(), ratio);
    for (int c = 1; c <= kColumns; ++c) {
      for (int r = 1; r <= kRows; ++r) {
        const QRect place = SquarePixels(c, r, ratio);
        const QImage shown = screen.copy(place);
        const QImage drawn = panel().Pictures().PictureAt(PictureName(state().Position.Field.at(c, r)), place.size());
        ASSERT_EQ(shown, drawn.convertToFormat(QImage::Format_RGB32)) << c << "," << r;
        // The one-unit gaps to the next squares stay black: the squares
        // keep their places in units.
        const int gapX = qFloor((40 * c + 2.5) * ratio), gapY = qFloor((40 * r + 2.5) * ratio);
        if (c < kColumns) {
          EXPECT_EQ(screen.pixel(gapX, place.center().y()), qRgb(0, 0, 0)) << c << "," << r;
        }
        if (r < kRows) {
          EXPECT_EQ(screen.pixel(place.center().x(), gapY), qRgb(0, 0, 0)) << c << "," << r;
        }
      }
    }
  }
}

TEST_F(PixelRatioTest, AtRatioTwoThePicturesAreFinerThanTheirResourcesScaledUp) {
  const QImage screen = RenderAt(panel(), 2);
  for (const auto& [column, row, resource] : {std::tuple{1, 1, "3r"}, {9, 6, "1b"}, {2, 1, "pop"}}) {
    SCOPED_TRACE(resource);
    const QImage shown = screen.copy(SquarePixels(column, row, 2));
    ASSERT_EQ(shown.size(), QSize(78, 78));
    const QImage one =
        QImage(QStringLiteral(":/field/%1.bmp").arg(QLatin1String(resource))).convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(shown, one.scaled(78, 78, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    EXPECT_NE(shown, one.scaled(78, 78, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Some block of 2 x 2 pixels holds two colours: a picture scaled up
    // from one pixel a unit has none.
    bool finer = false;
    for (int y = 0; y < 78 && !finer; y += 2) {
      for (int x = 0; x < 78 && !finer; x += 2) {
        const QRgb p = shown.pixel(x, y);
        finer = shown.pixel(x + 1, y) != p || shown.pixel(x, y + 1) != p || shown.pixel(x + 1, y + 1) != p;
      }
    }
    EXPECT_TRUE(finer);
    // Sharp, not blurred: the tile's 2-unit edge is 4 pixels of one colour.
    const QRgb edge = shown.pixel(0, 39);
    for (int x = 1; x < 4; ++x) EXPECT_EQ(shown.pixel(x, 39), edge) << x;
    EXPECT_EQ(shown.pixel(4, 39), qRgb(192, 192, 192));
  }
  EXPECT_EQ(Colours(screen.copy(SquarePixels(2, 1, 2))),
            (QSet<QRgb>{qRgb(255, 255, 255), qRgb(192, 192, 192), qRgb(128, 128, 128)}))
      << "the empty square in its three colours, none mixed";
}

// The marks of a move land on the same units at every ratio, each unit the
// ratio's pixels across, on the finer picture.
TEST_F(PixelRatioTest, MarksOfAMoveCoverTheSameUnitsInTheScreensPixels) {
  const QImage beforeOne = panel().FieldImage(5, 3)->Picture().convertToFormat(QImage::Format_RGB32);
  QList<QImage> before;
  for (const int ratio : {2, 3}) before.push_back(RenderAt(panel(), ratio).copy(SquarePixels(5, 3, ratio)));
  // A chip on a square a stopped chain left full changes no picture: the
  // turn shows the mark alone.
  MoveRecord markOnly;
  markOnly.square = {5, 3};
  markOnly.player = 1;
  markOnly.quiet = true;
  window->ShowTurn({1, false, {markOnly}});
  const QImage afterOne = panel().FieldImage(5, 3)->Picture().convertToFormat(QImage::Format_RGB32);
  for (int i = 0; i < 2; ++i) {
    const int ratio = i + 2;
    SCOPED_TRACE(ratio);
    const QImage after = RenderAt(panel(), ratio).copy(SquarePixels(5, 3, ratio));
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        const QRgb marks = (after.pixel(x, y) ^ before[i].pixel(x, y)) & 0xFFFFFF;
        const QRgb unitMarks =
            (afterOne.pixel(x / ratio, y / ratio) ^ beforeOne.pixel(x / ratio, y / ratio)) & 0xFFFFFF;
        ASSERT_EQ(marks, unitMarks) << x << "," << y;
      }
    }
  }
  window->ShowPosition();
  EXPECT_EQ(RenderAt(panel(), 2).copy(SquarePixels(5, 3, 2)), before[0]) << "the next redraw replaces the marks";
}

}  // namespace
}  // namespace bramblox::testing
