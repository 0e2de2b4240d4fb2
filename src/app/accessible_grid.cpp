/*
 * Builds the table and cell interfaces that Qt hands to assistive technology, asking the
 * AccessibleGrid widget anew for names, focus and size on each call; only a cell's place is kept,
 * from when its interface was made. GridFactory is the way in: it gives the grid widget a table
 * interface, and a direct child that is a cell or heading a cell interface. Since Qt keeps the
 * interfaces it has made, one step clears out plain ones after building, and another removes them
 * all before the grid goes.
 */
#include "accessible_grid.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace bramblox {

namespace {

// AccessibleGrid is no QObject, so qobject_cast can't find it. The cast succeeds only while the
// derived widget is whole.
AccessibleGrid* GridOf(QWidget* widget) { return widget ? dynamic_cast<AccessibleGrid*>(widget) : nullptr; }

std::optional<int> HeaderColumn(const AccessibleGrid& grid, const QWidget* widget) {
  for (int column = 0; column < grid.GridColumns(); ++column) {
    if (grid.ColumnHeader(column) == widget) return column;
  }
  return std::nullopt;
}

// The headers that are there, then the cells row by row.
QList<QWidget*> ChildrenOf(const AccessibleGrid& grid) {
  // This order is the child index that child() and indexOfChild() share: with 3 columns, all with
  // headings, cell (2, 1) is child 3 + 2 * 3 + 1 = 10. A missing heading takes no index, so the
  // cells move down by one. Cells are added unchecked: GridCell must give a widget for each place
  // in range.
  QList<QWidget*> children;
  for (int column = 0; column < grid.GridColumns(); ++column) {
    if (QWidget* header = grid.ColumnHeader(column)) children.push_back(header);
  }
  for (int row = 0; row < grid.GridRows(); ++row) {
    for (int column = 0; column < grid.GridColumns(); ++column) children.push_back(grid.GridCell({row, column}));
  }
  return children;
}

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  GridAccessible(QWidget* widget, AccessibleGrid& grid) : QAccessibleWidget(widget, QAccessible::Table), grid_(grid) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // With two base classes the table part lies at its own address, and a void pointer can't be
    // adjusted later, so the cast to that base comes first.
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  int childCount() const override { return static_cast<int>(ChildrenOf(grid_).size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = ChildrenOf(grid_);
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    // An object that is no widget casts to null, which is not in the list, and so gives -1.
    return static_cast<int>(ChildrenOf(grid_).indexOf(qobject_cast<QWidget*>(child->object())));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (QWidget* cell : ChildrenOf(grid_)) {
      // Qt passes screen coordinates, so each child's corner is mapped to the screen first. Hidden
      // children are passed over.
      if (cell->isVisible() && QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size()).contains(x, y)) {
        return QAccessible::queryAccessibleInterface(cell);
      }
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    // Answers even while the window is inactive, unlike a cell's own focused state.
    const std::optional<GridPlace> focused = grid_.FocusedCell();
    return focused ? QAccessible::queryAccessibleInterface(grid_.GridCell(*focused)) : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return grid_.GridDescription();
    return QAccessibleWidget::text(t);
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    // Row and column come from outside, so GridCell is asked only about places within the grid.
    if (row < 0 || row >= grid_.GridRows() || column < 0 || column >= grid_.GridColumns()) return nullptr;
    return QAccessible::queryAccessibleInterface(grid_.GridCell({row, column}));
  }
  // The table offers no selection: counts are zero, lists are empty, and a request to select
  // returns false as not carried out.
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    const QWidget* header = grid_.ColumnHeader(column);
    if (!header) return {};
    // The query wants a non-const object, though the heading isn't changed. Its name then comes
    // from the heading's own interface, by way of HeaderText.
    QAccessibleInterface* headerInterface = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(header));
    return headerInterface ? headerInterface->text(QAccessible::Name) : QString();
  }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return grid_.GridColumns(); }
  int rowCount() const override { return grid_.GridRows(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Nothing to refresh: rows, columns and children are read from the grid on every call.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  AccessibleGrid& grid_;
};

// A cell, or a column's heading when column is given alone.
class CellAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface {
 public:
  CellAccessible(QWidget* cell, AccessibleGrid& grid, std::optional<GridPlace> place, int column)
      : QAccessibleWidget(cell, place ? QAccessible::Cell : QAccessible::ColumnHeader),
        grid_(grid),
        place_(place),
        column_(column) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // A cell is a leaf, whatever widgets it may hold itself.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return place_ ? grid_.CellName(*place_) : HeaderText();
    // Only the focused cell carries the grid's description, so it isn't repeated on every cell.
    if (t == QAccessible::Description && Focused()) return grid_.GridDescription();
    return {};
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // The field's squares are disabled widgets so that clicks go to the
    // field; they are as usable as the field is.
    s.disabled = !widget()->parentWidget()->isEnabled();
    // The grid keeps the keyboard's place itself, so these two replace what the base class reads
    // from the cell's widget. A heading has no place and is never focusable.
    s.focusable = place_ && grid_.CellPressable();
    s.focused = Focused();
    return s;
  }

  QStringList actionNames() const override {
    if (place_ && grid_.CellPressable()) return {pressAction()};
    return {};
  }
  void doAction(const QString& action) override {
    // Asked again here, because the grid may have stopped taking presses since the action was
    // listed.
    if (place_ && grid_.CellPressable() && action == pressAction()) grid_.PressCell(*place_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // QAccessibleTableCellInterface
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    QWidget* header = place_ ? grid_.ColumnHeader(place_->column) : nullptr;
    if (!header) return {};
    return {QAccessible::queryAccessibleInterface(header)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // A heading reports its column with row -1, as it stands above row 0.
  int columnIndex() const override { return place_ ? place_->column : column_; }
  int rowIndex() const override { return place_ ? place_->row : -1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  // Holds because the factory makes cells only for direct children of a grid widget.
  QAccessibleInterface* table() const override { return parent(); }

 private:
  bool Focused() const {
    const std::optional<GridPlace> focused = grid_.FocusedCell();
    return place_ && focused && focused->row == place_->row && focused->column == place_->column &&
           widget()->window()->isActiveWindow();
  }
  QString HeaderText() const {
    const QString name = widget()->accessibleName();
    // Widgets such as QLabel have a "text" property; one without it gives an empty string.
    return name.isEmpty() ? widget()->property("text").toString() : name;
  }

  // Not owned; ForgetAccessibleGrid must delete this interface before the grid is gone.
  AccessibleGrid& grid_;
  std::optional<GridPlace> place_;
  int column_;
};

// Null means the object is not ours, and Qt goes on looking for another interface.
QAccessibleInterface* GridFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (AccessibleGrid* grid = GridOf(widget)) return new GridAccessible(widget, *grid);
  // Only the direct parent counts, so a widget nested inside a cell gets no cell interface.
  AccessibleGrid* grid = GridOf(widget->parentWidget());
  if (!grid) return nullptr;
  if (const std::optional<GridPlace> place = grid->PlaceOf(widget)) {
    return new CellAccessible(widget, *grid, place, place->column);
  }
  if (const std::optional<int> column = HeaderColumn(*grid, widget)) {
    return new CellAccessible(widget, *grid, std::nullopt, *column);
  }
  return nullptr;
}

void Tell(QWidget* widget, QAccessible::Event type) {
  // Skips building the event when no assistive technology is listening.
  if (!widget || !QAccessible::isActive()) return;
  QAccessibleEvent event(widget, type);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallAccessibleGrids() { QAccessible::installFactory(GridFactory); }

void SettleAccessibleGrid(QWidget* grid) {
  const AccessibleGrid* cells = GridOf(grid);
  if (!cells) return;
  QList<QWidget*> widgets = ChildrenOf(*cells);
  widgets.push_front(grid);
  for (QWidget* widget : widgets) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    // Both kinds made here have one of these bases, so what has neither is a plain interface. Once
    // it is deleted, the next query goes through the factory again.
    if (made && !dynamic_cast<QAccessibleTableInterface*>(made) &&
        !dynamic_cast<QAccessibleTableCellInterface*>(made)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
  }
}

void ForgetAccessibleGrid(QWidget* grid) {
  // Must run no later than the derived widget's own destructor: after that the cast gives null and
  // nothing is removed.
  const AccessibleGrid* cells = GridOf(grid);
  if (!cells) return;
  QList<QWidget*> widgets = ChildrenOf(*cells);
  widgets.push_front(grid);
  for (QWidget* widget : widgets) {
    // The query may make an interface just to delete it, which does no harm while the grid still
    // answers.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
  }
}

void TellCellNameChanged(QWidget* cell) { Tell(cell, QAccessible::NameChanged); }
void TellCellFocused(QWidget* cell) { Tell(cell, QAccessible::Focus); }
void TellDescriptionChanged(QWidget* widget) { Tell(widget, QAccessible::DescriptionChanged); }

}  // namespace bramblox
