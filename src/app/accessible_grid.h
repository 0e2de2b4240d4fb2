#pragma once
// A widget whose child widgets stand in rows and columns (the field's
// squares, the high-score table's labels), shown to assistive technology as
// a table of named cells instead of a heap of unnamed pictures and labels.
// The widget says what each cell is; Qt's accessibility factory, installed
// once for the process, builds the table and cell interfaces from that.

#include <QAccessible>
#include <QString>
#include <optional>

class QWidget;

namespace bramblox {

struct GridPlace {
  int row;
  int column;
};

class AccessibleGrid {
 public:
  virtual ~AccessibleGrid() = default;

  virtual int GridRows() const = 0;
  virtual int GridColumns() const = 0;
  // The widget of a cell, (0, 0) at the top left; and the cell of a widget.
  virtual QWidget* GridCell(GridPlace place) const = 0;
  virtual std::optional<GridPlace> PlaceOf(const QWidget* cell) const = 0;
  virtual QString CellName(GridPlace place) const = 0;
  // The column's heading, a widget shown above the first row; none by default.
  virtual QWidget* ColumnHeader(int /*column*/) const { return nullptr; }
  // The cell the keyboard stands on, if any.
  virtual std::optional<GridPlace> FocusedCell() const { return std::nullopt; }
  // What a press of the cell does (a click, for assistive technology); none
  // by default.
  virtual bool CellPressable() const { return false; }
  virtual void PressCell(GridPlace /*place*/) {}
  // Text told beside the table's name: what just happened in it.
  virtual QString GridDescription() const { return {}; }
};

// Makes every AccessibleGrid widget and its cells known to Qt's
// accessibility. Installing it again does nothing.
void InstallAccessibleGrids();
// Called once the grid and its cells are built: Qt may have made plain
// interfaces for them while they were half made, and keeps what it made.
void SettleAccessibleGrid(QWidget* grid);
// Called as the grid is destroyed, while it is still whole: its interfaces
// go, so that nothing asks the half-destroyed grid about its cells.
void ForgetAccessibleGrid(QWidget* grid);

// The events that tell assistive technology of a change: a cell's name, the
// cell the keyboard stands on, the table's description.
void TellCellNameChanged(QWidget* cell);
void TellCellFocused(QWidget* cell);
void TellDescriptionChanged(QWidget* widget);

}  // namespace bramblox
