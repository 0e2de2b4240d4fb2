/*
 * Lets the player change the display settings, which are written only on OK. The check boxes take
 * their state from the settings once, in the constructor, and hold it between openings. Each
 * opening remembers that state in showEvent; every way of closing goes through done, where
 * FormClose puts it back unless OK was pressed.
 */
#include "settings_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "app_font.h"
#include "app_texts.h"

namespace bramblox {

namespace {

QFrame* SunkenPanel(QWidget* parent, const QRect& bounds) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setGeometry(bounds);
  return panel;
}

QCheckBox* CheckBox(QWidget* parent, const char* objectName, const QString& caption, const QRect& bounds,
                    Flag setting) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(objectName));
  box->setGeometry(bounds);
  // Any nonzero setting ticks the box; Button1Click writes back exactly 1 or 0.
  box->setChecked(setting != 0);
  return box;
}

QPushButton* Button(QWidget* parent, const char* objectName, const QString& caption, int left) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setGeometry(left, 216, 75, 25);
  return button;
}

}  // namespace

TParams::TParams(QWidget* parent, DisplaySettings& settings)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      settings_(settings) {
  setObjectName(QStringLiteral("Params"));
  setWindowTitle(Text::tr("Параметры"));
  setFixedSize(224, 249);
  setFont(AppFont());

  // The boxes lie on the dialog itself, over the panels.
  Panel1 = SunkenPanel(this, QRect(8, 8, 209, 89));
  Label1 = new QLabel(Text::tr("Анимация текущего хода"), Panel1);
  // Counted from Panel1's corner, unlike the boxes: 40, 8 here is 48, 16 on the dialog, before the
  // panel's own offset is confused with theirs.
  Label1->setGeometry(40, 8, 128, 13);
  Label1->resize(Label1->size().expandedTo(Label1->sizeHint()));  // never cut, whatever the font
  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(8, 104, 209, 2);
  Panel2 = SunkenPanel(this, QRect(8, 112, 209, 97));
  // Made after both panels, since a later sibling is stacked on top; made earlier, the boxes would
  // be covered.
  CheckBox1 = CheckBox(this, "CheckBox1", Text::tr("Игрок 1"), QRect(88, 40, 65, 17), settings_.Indicate1);
  CheckBox2 = CheckBox(this, "CheckBox2", Text::tr("Игрок 2"), QRect(88, 72, 65, 17), settings_.Indicate2);
  CheckBox3 = CheckBox(this, "CheckBox3", Text::tr("Выделять имена игроков цветом"), QRect(16, 128, 193, 17),
                       settings_.ColoredPlayers);
  CheckBox4 = CheckBox(this, "CheckBox4", Text::tr("Отмечать фишки игрока 2 знаком"), QRect(16, 152, 193, 17),
                       settings_.MarkSecondPlayer);
  // Grows the box where its caption needs more room: a hint of 210 by 16 against 193 by 17 gives
  // 210 by 17.
  CheckBox4->resize(CheckBox4->size().expandedTo(CheckBox4->sizeHint()));
  CheckBox5 =
      CheckBox(this, "CheckBox5", Text::tr("Высокая контрастность"), QRect(16, 176, 193, 17), settings_.HighContrast);
  // The two players' boxes read with the caption they stand under.
  for (QCheckBox* box : {CheckBox1, CheckBox2})
    box->setAccessibleName(Label1->text() + QStringLiteral(": ") + box->text());

  Button1 = Button(this, "Button1", QStringLiteral("OK"), 16);
  Button1->setDefault(true);
  Button2 = Button(this, "Button2", Text::tr("Отмена"), 128);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);  // Button2Click; Esc too

  // Each pair starts where the one before ended, so the calls must stay in this order to form one
  // chain.
  setTabOrder(CheckBox1, CheckBox2);
  setTabOrder(CheckBox2, CheckBox3);
  setTabOrder(CheckBox3, CheckBox4);
  setTabOrder(CheckBox4, CheckBox5);
  setTabOrder(CheckBox5, Button1);
  setTabOrder(Button1, Button2);
}

void TParams::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // shown again by the desktop, not opened
  // What Cancel, Esc or the close box will return to.
  SavedChecks[0] = CheckBox1->isChecked();
  SavedChecks[1] = CheckBox2->isChecked();
  SavedChecks[2] = CheckBox3->isChecked();
  SavedChecks[3] = CheckBox4->isChecked();
  SavedChecks[4] = CheckBox5->isChecked();
  OkPressed = false;
}

void TParams::Button1Click() {
  settings_.Indicate1 = CheckBox1->isChecked() ? 1 : 0;
  settings_.Indicate2 = CheckBox2->isChecked() ? 1 : 0;
  settings_.ColoredPlayers = CheckBox3->isChecked() ? 1 : 0;
  settings_.MarkSecondPlayer = CheckBox4->isChecked() ? 1 : 0;
  settings_.HighContrast = CheckBox5->isChecked() ? 1 : 0;
  // Set before accept, which calls done and so FormClose; set later, the ticks just chosen would
  // be undone.
  OkPressed = true;
  // Runs with the settings already written and the dialog still open.
  if (onChanged) onChanged();
  accept();
}

// The boxes are put back before QDialog::done hides the dialog and emits finished, so whoever
// hears that signal finds them settled.
void TParams::done(int result) {
  FormClose();
  QDialog::done(result);
}

// With box 1 ticked at opening, unticking it and pressing Cancel ticks it again here; the settings
// themselves were never touched.
void TParams::FormClose() {
  if (OkPressed) return;
  CheckBox1->setChecked(SavedChecks[0]);
  CheckBox2->setChecked(SavedChecks[1]);
  CheckBox3->setChecked(SavedChecks[2]);
  CheckBox4->setChecked(SavedChecks[3]);
  CheckBox5->setChecked(SavedChecks[4]);
}

}  // namespace bramblox
