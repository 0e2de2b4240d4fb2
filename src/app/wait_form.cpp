#include "wait_form.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include "app_texts.h"
#include "caption_width.h"

namespace bramblox {

TWaitForm::TWaitForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("WaitForm"));
  setWindowTitle(Text::tr("Сетевая игра"));
  setFixedSize(208, 85);
  setFont(parent->font());

  Label1 = new QLabel(Text::tr("Ожидание второго игрока..."), this);
  QFont larger = font();
  larger.setPointSize(10);
  Label1->setFont(larger);
  // Sized to its text: at 10 points the fonts here run a little wider than
  // the 180 pixels the label was laid out for.
  Label1->setGeometry(16, 16, std::max(180, QFontMetrics(larger).horizontalAdvance(Label1->text())), 16);

  // The one button is both default and cancel: Enter and Esc press it.
  Button1 = new QPushButton(Text::tr("Отмена"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(64, 48, 75, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  FitDialogToCaption(*this);
}

}  // namespace bramblox
