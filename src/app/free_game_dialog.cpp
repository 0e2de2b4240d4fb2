/*
 * Builds the dialog once and turns its widgets into a FreeGameSetup and back. The constructor
 * fills the lists so that a position stands for a value: a row is the rule set less one, a combo
 * box index is the level itself. Ask sets the widgets from the given setup, opens the dialog and
 * returns; the answer is read from the widgets when it closes. Setups pass through CheckedSetup on
 * the way in and on the way out.
 */
#include "free_game_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app_font.h"
#include "app_texts.h"
#include "core/computer/skill_levels.h"
#include "field_label.h"
#include "open_dialog.h"

namespace bramblox {

QString RuleSetText(std::uint8_t rules) {
  switch (rules) {
    case 1:
      return Text::tr("Игра 1: обе стороны играют по классическим правилам.");
    case 2:
      return Text::tr("Игра 2: игрок 2 взрывает через края поля.");
    case 3:
      return Text::tr("Игра 3: игроку 1 нельзя ставить фишки на краях поля.");
    case 4:
      return Text::tr("Игра 4: игроку 1 нельзя ставить фишки на краях поля, игрок 2 взрывает через края.");
    case 5:
      return Text::tr(
          "Игра 5: игроку 1 нельзя ставить фишки на краях поля, игрок 2 взрывает через края и только по диагонали.");
    case 6:
      return Text::tr("Игра 6: игрок 1 взрывает через края поля, игрок 2 ходит дважды подряд.");
    default:
      break;
  }
  // Stands for 7 and for every other number without a case, so the function has a text for any
  // value.
  return Text::tr("Игра 7: оба игрока взрывают через края поля, игрок 2 ходит дважды подряд.");
}

QString LevelName(int level) {
  // Numbered and named from the weakest up, so that the list reads in order
  // of strength.
  switch (level) {
    case 0:
      return Text::tr("0 — Новичок (игрок турнира)");
    case 1:
      return Text::tr("1 — Любитель");
    case 2:
      return Text::tr("2 — Опытный");
    case 3:
      return Text::tr("3 — Мастер");
    case 4:
      return Text::tr("4 — Гроссмейстер");
    default:
      break;
  }
  // Reached by 5 and by any number outside 0 to 4, so a higher level added later would also read
  // as 5 until it gets a case.
  return Text::tr("5 — Чемпион");
}

namespace {

// The arrow keys choose the seat they move to: the seat with the focus is
// always the one chosen, and Enter starts it. Tab stops at the chosen seat
// only, so that the group is reached there and Space keeps the choice.
class SeatKeys : public QObject {
 public:
  // Being a child of the first button, the filter is deleted with it and needs no other owner.
  // Both buttons must stay alive as long as it does, since KeepTabStop touches both.
  SeatKeys(QRadioButton* first, QRadioButton* second) : QObject(first), first_(first), second_(second) {
    for (QRadioButton* seat : {first, second}) {
      seat->installEventFilter(this);
      connect(seat, &QRadioButton::toggled, this, &SeatKeys::KeepTabStop);
    }
    // Sets the policies before any toggle. While neither seat is chosen, Tab stops at neither; the
    // choice made in Ask then gives one of them its stop.
    KeepTabStop();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    QRadioButton* seat = key == Qt::Key_Up || key == Qt::Key_Left      ? first_
                         : key == Qt::Key_Down || key == Qt::Key_Right ? second_
                                                                       : nullptr;
    if (!seat) return false;
    // Buttons of one parent exclude each other, so choosing this one clears the other, and the
    // toggled signals bring the tab stops up to date. An arrow towards the seat already chosen
    // changes nothing.
    seat->setChecked(true);
    seat->setFocus(Qt::TabFocusReason);
    // Taking the event keeps the radio button from handling the same arrow key a second time.
    return true;
  }

 private:
  void KeepTabStop() {
    for (QRadioButton* seat : {first_, second_})
      seat->setFocusPolicy(seat->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }

  QRadioButton* first_;
  QRadioButton* second_;
};

}  // namespace

TFreeGameDialog::TFreeGameDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FreeGameDialog"));
  setWindowTitle(Text::tr("Игра против компьютера"));
  setFont(AppFont());
  auto* layout = new QVBoxLayout(this);

  RuleSets = new QListWidget(this);
  RuleSets->setObjectName(QStringLiteral("RuleSets"));
  layout->addWidget(LabelFor(RuleSets, Text::tr("Правила:"), this));
  // Every line whole, with no scrolling, in any language.
  int widest = 0;
  for (std::uint8_t rules = 1; rules <= 7; ++rules) {
    RuleSets->addItem(RuleSetText(rules));
    // Measured after every line, keeping the largest hint, so the width suits the longest
    // translation and not a fixed one.
    widest = std::max(widest, RuleSets->sizeHintForColumn(0));
  }
  RuleSets->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RuleSets->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int frame = 2 * RuleSets->frameWidth();
  // With both scroll bars off, whatever does not fit could not be seen: the height is seven rows
  // plus the frame above and below, and the width has 8 to spare. The 7 must match the number of
  // lines added above.
  RuleSets->setFixedSize(widest + frame + 8, 7 * RuleSets->sizeHintForRow(0) + frame);
  layout->addWidget(RuleSets);

  auto* levelRow = new QHBoxLayout;
  Level = new QComboBox(this);
  Level->setObjectName(QStringLiteral("Level"));
  levelRow->addWidget(LabelFor(Level, Text::tr("Уровень компьютера:"), this));
  // Added from 0 upwards without gaps, HighestLevel included, so that Ask can use the index as the
  // level. Another order would need a mapping in both directions.
  for (int level = 0; level <= HighestLevel(); ++level) Level->addItem(LevelName(level));
  levelRow->addWidget(Level, 1);
  layout->addLayout(levelRow);

  auto* seats = new QGroupBox(Text::tr("Вы играете"), this);
  auto* seatColumn = new QVBoxLayout(seats);
  FirstSeat = new QRadioButton(Text::tr("за игрока 1 (красные, первый ход)"), seats);
  FirstSeat->setObjectName(QStringLiteral("FirstSeat"));
  SecondSeat = new QRadioButton(Text::tr("за игрока 2 (синие)"), seats);
  SecondSeat->setObjectName(QStringLiteral("SecondSeat"));
  seatColumn->addWidget(FirstSeat);
  seatColumn->addWidget(SecondSeat);
  new SeatKeys(FirstSeat, SecondSeat);
  layout->addWidget(seats);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  // Enter then accepts the dialog while the focus is on a seat, as SeatKeys passes on every key
  // but the arrows.
  OkButton->setDefault(true);
  CancelButton = new QPushButton(Text::tr("Отмена"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(RuleSets, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // Comes last because the size hint is worked out from the widgets and layouts added above.
  setFixedSize(sizeHint());
}

// Sets all the choices anew, so nothing remains from an earlier showing that was cancelled. The
// callback is moved into the handler and outlives this call; whatever it captures must still be
// valid when the dialog closes.
void TFreeGameDialog::Ask(const FreeGameSetup& start, std::function<void(std::optional<FreeGameSetup>)> chosen) {
  const FreeGameSetup checked = CheckedSetup(start);
  // Rows count from 0: rule set 3 is row 2. The setup is checked first so that the row and index
  // come from checked values.
  RuleSets->setCurrentRow(checked.rules - 1);
  Level->setCurrentIndex(checked.level);
  (checked.personSeat == 1 ? FirstSeat : SecondSeat)->setChecked(true);
  RuleSets->setFocus();
  OpenForAnswer(*this, [this, chosen = std::move(chosen)](int result) {
    if (result != QDialog::Accepted) {
      chosen(std::nullopt);
      return;
    }
    FreeGameSetup choice;
    // Undoes the shift made on opening, so row 2 is rule set 3 again. With no current row,
    // currentRow is -1 and the rule set becomes 0, which goes through CheckedSetup before the
    // caller sees it.
    choice.rules = static_cast<std::uint8_t>(RuleSets->currentRow() + 1);
    choice.level = Level->currentIndex();
    choice.personSeat = SecondSeat->isChecked() ? 2 : 1;
    chosen(CheckedSetup(choice));
  });
}

}  // namespace bramblox
