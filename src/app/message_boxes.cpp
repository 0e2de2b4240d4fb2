#include "message_boxes.h"

#include <QMessageBox>

#include "app_texts.h"
#include "caption_width.h"

namespace bramblox {

void ShowPlainMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);  // a player's name is shown as typed
  FitMessageBoxToCaption(box);
  box.exec();
}

void ShowErrorBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  FitMessageBoxToCaption(box);
  box.exec();
}

bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  FitMessageBoxToCaption(box);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace bramblox
