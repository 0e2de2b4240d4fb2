#include "about_box.h"

#include <QMessageBox>

#include "app_texts.h"
#include "caption_width.h"

namespace bramblox {

void ShowAbout() {
  // No parent: Qt then centres the box on the screen rather than on a window.
  auto* box = new QMessageBox(QMessageBox::NoIcon, kApplicationTitle, QStringLiteral("Bramblox 4 wIn32\r\nv.0.11.0"),
                              QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setObjectName(QStringLiteral("AboutBox"));
  box->setTextFormat(Qt::PlainText);
  FitMessageBoxToCaption(*box);
  box->open();
}

}  // namespace bramblox
