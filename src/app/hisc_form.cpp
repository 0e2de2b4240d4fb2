/*
 * Shows the high-score table in a window built in two stages. The constructor makes only the frame
 * and the button; ReadRecords later fits the height, creates the labels, loads the store and fills
 * them in. After that RecordsChanged copies the table into the labels whenever it is called. The
 * form and the accessible grid share one array of labels, in which row 0 holds the headers and row
 * n holds place n.
 */
#include "hisc_form.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "accessible_grid.h"
#include "app_font.h"
#include "app_texts.h"
#include "center_form.h"
#include "core/records/hiscore_store.h"

namespace bramblox {

namespace {

constexpr int kClientWidth = 353;
constexpr int kOuterHeight = 300;
constexpr int kButtonMargin = 4;
constexpr int kLabelHeight = 20;

struct Column {
  int left;
  int width;
};
// In pixels inside the grid. The last column ends at 290 + 50 = 340, within the client width of
// 353.
constexpr Column kColumnBounds[THiscForm::kColumns] = {{0, 16}, {35, 160}, {200, 30}, {240, 40}, {290, 50}};

// The labels' grid, to assistive technology a table of the ten places with
// the header row's captions as its column headers.
class THiscoreGrid : public QWidget, public AccessibleGrid {
 public:
  THiscoreGrid(QWidget* parent, QLabel* const (&labels)[THiscForm::kRows][THiscForm::kColumns])
      : QWidget(parent), labels_(labels) {
    setObjectName(QStringLiteral("HiscoreGrid"));
    setAccessibleName(Text::tr("Таблица рекордов"));
    InstallAccessibleGrids();
  }
  ~THiscoreGrid() override { ForgetAccessibleGrid(this); }

  // The header row is not counted, so grid rows lie one below label rows: place {0, 1} is
  // labels_[1][1], the name in first place.
  int GridRows() const override { return THiscForm::kRows - 1; }
  int GridColumns() const override { return THiscForm::kColumns; }
  QWidget* GridCell(GridPlace place) const override { return labels_[place.row + 1][place.column]; }
  // The reverse of GridCell. The search starts at row 1, so a header label, like a foreign widget,
  // gives nullopt.
  std::optional<GridPlace> PlaceOf(const QWidget* cell) const override {
    for (int row = 1; row < THiscForm::kRows; ++row) {
      for (int column = 0; column < THiscForm::kColumns; ++column) {
        if (labels_[row][column] == cell) return GridPlace{row - 1, column};
      }
    }
    return std::nullopt;
  }
  QString CellName(GridPlace place) const override { return labels_[place.row + 1][place.column]->text(); }
  QWidget* ColumnHeader(int column) const override { return labels_[0][column]; }

 private:
  // A reference, not a copy: the grid is made while the array is still null and sees the labels as
  // ReadRecords puts them in.
  QLabel* const (&labels_)[THiscForm::kRows][THiscForm::kColumns];
};

void SetBold(QLabel* label, bool bold) {
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
}

}  // namespace

THiscForm::THiscForm(QWidget* mainWindow, HiscoreStore& store)
    : QDialog(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      store_(store) {
  setObjectName(QStringLiteral("HiscForm"));
  setWindowTitle(Text::tr("Таблица рекордов"));
  // This height holds only until ReadRecords, which sets the final one.
  setFixedSize(kClientWidth, 343);
  setFont(AppFont());

  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);
  Bevel1->setGeometry(8, 8, 337, 329);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(256, 304, 75, 25);
  Button1->setDefault(true);  // Enter; Esc closes the dialog as well
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Meant to run once, as each call makes a new grid and new labels; ShowScores checks ready_ first.
// The labels must exist before RecordsChanged is called, or it would return without filling them.
void THiscForm::ReadRecords() {
  // The window's outer height is 300 pixels, so the client area loses what
  // the desktop's title bar and borders take; they are those of the main
  // window.
  const QWidget* main = parentWidget();
  const int decoration = main ? main->frameGeometry().height() - main->height() : 0;
  setFixedSize(width(), kOuterHeight - decoration);

  // Placed from the size just set. With a decoration of 30 the client height is 270, so the button
  // goes to x = 353 - 75 - 4 = 274 and y = 270 - 25 - 4 = 241.
  Button1->move(width() - Button1->width() - kButtonMargin, height() - Button1->height() - kButtonMargin);
  Bevel1->setGeometry(2, 2, width() - 4, height() - Button1->height() - 12);

  auto* grid = new THiscoreGrid(this, HiscoreLabels);
  grid->setGeometry(0, 0, width(), kLabelHeight * kRows + 15);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      auto* label = new QLabel(grid);
      label->setObjectName(QStringLiteral("HiscoreLabel%1_%2").arg(row).arg(column));
      label->setTextFormat(Qt::PlainText);  // names are shown as typed
      // A longer text is cut at the label's edge.
      label->setAlignment((column == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
      label->setAutoFillBackground(column != 0);
      label->setGeometry(kColumnBounds[column].left, kLabelHeight * row + 15, kColumnBounds[column].width,
                         kLabelHeight);
      HiscoreLabels[row][column] = label;
    }
    // The row number is the place itself. Row 0 gets a 0 too, but that label is hidden below and
    // serves only as the accessible header of the place column.
    HiscoreLabels[row][0]->setText(QString::number(row));
  }
  HiscoreLabels[0][0]->hide();
  HiscoreLabels[0][0]->setAccessibleName(Text::tr("Место"));
  const QString headers[kColumns] = {{}, Text::tr("Имя"), Text::tr("Игра"), Text::tr("Ход"), Text::tr("Очки")};
  for (int column = 1; column < kColumns; ++column) {
    HiscoreLabels[0][column]->setText(headers[column]);
    HiscoreLabels[0][column]->move(HiscoreLabels[0][column]->x(), 10);
  }
  Button1->raise();  // the labels are made after it; it stays above them
  grid->show();
  SettleAccessibleGrid(grid);

  store_.Load();
  RecordsChanged();
  ready_ = true;
}

void THiscForm::RecordsChanged() {
  // One label stands for the whole grid, since they are all made in the same loop.
  if (!HiscoreLabels[1][1]) return;  // no grid yet; ReadRecords fills it when it comes
  // kTableSlots must stay below kRows, or the rows read here would run past the label array.
  for (int row = 1; row <= kTableSlots; ++row) {
    const THiscEntry& slot = store_.Table().Slot(row);
    QLabel* const* labels = HiscoreLabels[row];
    // Only the place number remains in an empty row.
    if (slot.State == kSlotEmpty) {
      for (int column = 1; column < kColumns; ++column) labels[column]->clear();  // the style stays as it was
      continue;
    }
    // Set in both directions, so that a row which is no longer the newest loses its bold.
    for (int column = 1; column < kColumns; ++column) SetBold(labels[column], slot.State >= kSlotNewest);
    labels[1]->setText(FromUtf8(NameText(slot)));
    // A slot marked kGameWon shows a word in place of the game's number.
    labels[2]->setText(slot.Game == kGameWon ? Text::tr("Вся") : QString::number(slot.Game));
    labels[3]->setText(QString::number(slot.Moves));
    labels[4]->setText(QString::number(slot.Points));
  }
}

// The records are read before centring because ReadRecords changes the height. Clearing just the
// minimized flag restores the window and keeps its other states; raising and activating then bring
// forward one that was already open.
void THiscForm::ShowScores() {
  if (!ready_) ReadRecords();
  if (const QWidget* main = parentWidget()) CenterForm(*this, *main);
  show();
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}

// Closing only hides the window, since Qt deletes on close only with WA_DeleteOnClose; the filled
// grid stays for the next showing.
void THiscForm::Button1Click() { close(); }

}  // namespace bramblox
