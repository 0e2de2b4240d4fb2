/*
 * Builds a small fixed-size dialog with two name fields, each already filled with a default name.
 * The captions get their colours through palettes, so ShowPlayerColours can take the colours away
 * and bring them back. Accepting or closing the dialog leaves the fields' text alone, and the
 * caller reads it from Edit1 and Edit2 after acceptance.
 */
#include "input2_names.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app_texts.h"
#include "caption_width.h"
#include "field_label.h"
#include "plain_name_validator.h"

namespace bramblox {

namespace {

constexpr int kNameLength = 10;

void SetColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

QLabel* PlayerLabel(QWidget* parent, const QString& text, const QColor& colour, int top) {
  auto* label = new QLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  SetColour(label, colour);
  // The least size: with a size hint of 60 by 12 the resize below gives 60 by 13, since the larger
  // width and the larger height are taken separately.
  label->setGeometry(8, top, 48, 13);
  // Room for the whole caption at a font larger than the game's own.
  label->resize(label->size().expandedTo(label->sizeHint()));
  return label;
}

QLineEdit* NameEdit(QWidget* parent, const QString& text, int top) {
  auto* edit = new QLineEdit(text, parent);
  // A default name longer than this, as a translation might be, is cut to the limit here.
  edit->setMaxLength(kNameLength);
  KeepNamePlain(edit);
  edit->setGeometry(72, top, 137, 21);
  return edit;
}

}  // namespace

TInput2Names::TInput2Names(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Input2Names"));
  setWindowTitle(Text::tr("Введите имена игроков"));
  setFixedSize(225, 122);
  // Set before the children are made: PlayerLabel builds its bold font and its size from the font
  // a label inherits.
  setFont(parent->font());

  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel1->setGeometry(0, 0, 225, 122);

  Label2 = PlayerLabel(this, Text::tr("Игрок 1"), QColor(255, 0, 0), 20);
  Label3 = PlayerLabel(this, Text::tr("Игрок 2"), QColor(0, 0, 255), 60);
  Edit1 = NameEdit(this, Text::tr("Игрок 1"), 16);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit2 = NameEdit(this, Text::tr("Игрок 2"), 56);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  TieLabel(Label2, Edit1);
  TieLabel(Label3, Edit2);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(136, 88, 75, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Button1);
  FitDialogToCaption(*this);
}

void TInput2Names::ShowPlayerColours(bool coloured) {
  if (!coloured) {
    // An empty palette sets no colour of its own, so the label takes the inherited one again.
    Label2->setPalette(QPalette());
    Label3->setPalette(QPalette());
    return;
  }
  SetColour(Label2, QColor(255, 0, 0));
  SetColour(Label3, QColor(0, 0, 255));
}

void TInput2Names::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Edit1->setFocus();
  Edit1->selectAll();
}

}  // namespace bramblox
