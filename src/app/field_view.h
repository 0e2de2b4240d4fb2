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
#include <optional>
#include <vector>

#include "accessible_grid.h"
#include "core/rules/field.h"
#include "field_art.h"
#include "field_click.h"
#include "turn_notice.h"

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
  TSquareImage(QWidget* parent, const TFieldPictures& pictures, Square square);

  Square At() const { return square_; }
  // What the square holds as shown now.
  const TCell& Cell() const { return cell_; }
  // Shows the cell's picture and tells assistive technology of its new name.
  void ShowCell(const TCell& cell);
  // Player 2's chips drawn with a white diamond on them as well as in blue.
  void SetSecondPlayerMarked(bool marked);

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

  void DrawSecondPlayerMark(QImage& picture) const;

  const TFieldPictures& pictures_;
  Square square_;
  TCell cell_{};
  bool secondPlayerMarked_ = false;
  QString name_;
  std::vector<Mark> marks_;
};

// The field, and to assistive technology a table of 6 rows of 9 squares,
// each named by its square and what it holds; the square under the
// keyboard's cursor is the focus, and what the last turn did is told as
// the table's description and shown as a notification.
class TFieldPanel : public QWidget, public AccessibleGrid {
 public:
  static constexpr int kPictureSize = art::kSquareUnits;

  explicit TFieldPanel(QWidget* parent);
  ~TFieldPanel() override { ForgetAccessibleGrid(this); }

  const TFieldPictures& Pictures() const { return pictures_; }
  TSquareImage* FieldImage(int column, int row) const { return images_[SquareIndex(column, row)]; }
  const TClickBounds& ClickBounds() const { return clickBounds_; }

  // The square under the keyboard's cursor, none while it is hidden: the
  // focus of assistive technology, told when it changes.
  void SetKeyboardSquare(std::optional<Square> square);
  std::optional<Square> KeyboardSquare() const { return keyboardSquare_; }
  // Tells the focused square again, as the window gets the keyboard back.
  void TellKeyboardSquare();
  // What happened last, told to assistive technology.
  void Tell(const QString& report);
  const QString& Report() const { return report_; }
  void SetSecondPlayerMarked(bool marked);

  // Called with the panel coordinates of every mouse-up (any button).
  std::function<void(int x, int y)> onMouseUp;

  // AccessibleGrid
  int GridRows() const override { return kRows; }
  int GridColumns() const override { return kColumns; }
  QWidget* GridCell(GridPlace place) const override { return FieldImage(place.column + 1, place.row + 1); }
  std::optional<GridPlace> PlaceOf(const QWidget* cell) const override;
  QString CellName(GridPlace place) const override;
  std::optional<GridPlace> FocusedCell() const override;
  bool CellPressable() const override { return true; }
  void PressCell(GridPlace place) override;
  QString GridDescription() const override { return report_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void CreateFieldImages();

  TFieldPictures pictures_;                       // LoadResources
  std::array<TSquareImage*, kSquares> images_{};  // column by column
  TClickBounds clickBounds_{};
  std::optional<Square> keyboardSquare_;
  QString report_;
  TTurnNotice* notice_ = nullptr;
};

}  // namespace bramblox
