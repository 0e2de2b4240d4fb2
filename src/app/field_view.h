#pragma once
// The field panel: 54 square pictures on a black panel, the seven pictures
// they are drawn from, and the mouse-up that becomes a click on the field.

#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "core/rules/field.h"
#include "core/rules/field_click.h"

namespace bramblox {

// The seven field pictures from the program's resources, found by name
// whatever its case ("pop", "1r".."3r", "1b".."3b").
class TFieldPictures {
 public:
  TFieldPictures();  // LoadResources
  // A null image for a name that is not one of the seven.
  QImage Picture(const QString& name) const;

 private:
  QHash<QString, QImage> byLowerCaseName_;
};

// The picture's name for a square: chip count and colour letter, or the
// empty square for no chips and for a square still full after a stopped chain.
QString PictureName(const TCell& cell);

// One square: shows its current picture at natural size. Disabled, so that
// clicks on it go to the panel.
class TSquareImage : public QWidget {
 public:
  explicit TSquareImage(QWidget* parent);

  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  // For drawing on the square: the picture as a 32-bit image, which any
  // painter can draw on; call update() afterwards.
  QImage& DrawablePicture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

class TFieldPanel : public QWidget {
 public:
  static constexpr int kPictureSize = 39;

  explicit TFieldPanel(QWidget* parent);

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

  std::array<TSquareImage*, kSquares> images_{};  // column by column
  TClickBounds clickBounds_{};
};

}  // namespace bramblox
