/*
 * Asks for one name in a fixed-size dialog and reports the outcome only as accepted or rejected;
 * the caller reads the text from Edit1. Opening puts the focus on the field with its old text
 * selected, and the key handler takes Esc away from QDialog.
 */
#include "input_name.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app_font.h"
#include "app_texts.h"
#include "caption_width.h"
#include "field_label.h"
#include "plain_name_validator.h"

namespace bramblox {

TInputName::TInputName(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("InputName"));
  setWindowTitle(Text::tr("Установлен рекорд!"));
  setFixedSize(201, 92);
  setFont(AppFont());

  Label1 = new QLabel(Text::tr("Ну и как же вас зовут?"), this);
  // Copied after setFont, so the heading keeps the program's family and differs only in size and
  // weight.
  QFont heading = font();
  heading.setPointSize(10);
  heading.setBold(true);
  Label1->setFont(heading);
  Label1->setGeometry(8, 8, 172, 16);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(8, 32, 185, 21);
  Edit1->setMaxLength(kMaxNameLength);
  KeepNamePlain(Edit1);
  TieLabel(Label1, Edit1);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(112, 62, 81, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  FitDialogToCaption(*this);
}

void TInputName::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // shown again by the desktop, not opened
  // The whole last name is selected, so typing replaces it.
  Edit1->setFocus();
  Edit1->selectAll();
}

void TInputName::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject the dialog on this key, so the event must not reach the base class.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();  // a name is given with OK or refused with the close box only
    return;
  }
  // Enter still gets through, so it presses the default button.
  QDialog::keyPressEvent(event);
}

}  // namespace bramblox
