#pragma once
// The field panel: 54 square pictures on a black panel, the seven pictures
// they are drawn from, and the mouse-up that becomes a click on the field.
// On a screen of more than one pixel a unit the pictures are drawn for the
// screen's pixels, never scaled up.

#include <QHash>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "core/rules/field.h"
#include "field_art.h"
#include "field_click.h"

namespace bramblox {

// The seven field pictures from the program's resources, found by name
// whatever its case ("pop", "1r".."3r", "1b".."3b").
class TFieldPictures {
 public:
  TFieldPictures();  // LoadResources
  // A null image for a name that is not one of the seven.
  QImage Picture(const QString& name) const;
  // The picture drawn at the given pixel size; the resource itself at 39 x 39.
  QImage PictureAt(const QString& name, QSize pixels) const;

 private:
  QHash<QString, QImage> byLowerCaseName_;
  mutable QHash<QString, QImage> drawn_;  // by name and size, as few sizes as the screens use
};

// The picture's name for a square: chip count and colour letter, or the
// empty square for no chips and for a square still full after a stopped chain.
QString PictureName(const TCell& cell);

// One square: shows its current picture, one pixel a unit on a plain screen,
// drawn for the device's pixels on a denser one, with the marks drawn on it
// since. Disabled, so that clicks on it go to the panel.
class TSquareImage : public QWidget {
 public:
  TSquareImage(QWidget* parent, const TFieldPictures& pictures);

  // The picture at one pixel a unit, marks included.
  QImage Picture() const { return PictureAt({art::kSquareUnits, art::kSquareUnits}); }
  // Shows the named picture, without the marks made on the last one.
  void SetPicture(const QString& name);
  // XORs onto the picture the square with corners (from, from) and (to, to):
  // filled white and outlined in the pen colour, as a filled polygon with a
  // one-unit pen, in whole units whatever the pixel size.
  void XorSquare(int from, int to, QRgb pen);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Mark {
    int from, to;
    QRgb pen;
  };

  QImage PictureAt(QSize pixels) const;

  const TFieldPictures& pictures_;
  QString name_;
  std::vector<Mark> marks_;
};

class TFieldPanel : public QWidget {
 public:
  static constexpr int kPictureSize = art::kSquareUnits;

  explicit TFieldPanel(QWidget* parent);

  const TFieldPictures& Pictures() const { return pictures_; }
  TSquareImage* FieldImage(int column, int row) const { return images_[SquareIndex(column, row)]; }
  const TClickBounds& ClickBounds() const { return clickBounds_; }

  // Called with the panel coordinates of every mouse-up (any button).
  std::function<void(int x, int y)> onMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void CreateFieldImages();

  TFieldPictures pictures_;                       // LoadResources
  std::array<TSquareImage*, kSquares> images_{};  // column by column
  TClickBounds clickBounds_{};
};

}  // namespace bramblox
