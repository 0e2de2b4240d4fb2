/*
 * Builds message boxes that open without blocking and report back through a callback. OpenBox sets
 * up what all of them share; OpenNotice adds the OK button and the optional callback for the four
 * notice functions, while AskYesNo builds on OpenBox directly. The answer comes from the box's
 * finished signal, after the opening function has already returned.
 */
#include "message_boxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "app_texts.h"
#include "caption_width.h"

namespace bramblox {

namespace {

// Made for one showing and gone once it is closed.
QMessageBox* OpenBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                     QMessageBox::StandardButtons buttons, QWidget* parent) {
  auto* box = new QMessageBox(icon, caption, text, buttons, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);  // a player's name is shown as typed
  FitMessageBoxToCaption(*box);
  return box;
}

QMessageBox* OpenNotice(QMessageBox::Icon icon, QWidget* parent, const QString& text, std::function<void()> closed) {
  QMessageBox* box = OpenBox(icon, kApplicationTitle, text, QMessageBox::Ok, parent);
  // The connection is made before the box opens, and the callback is owned by it, so it lasts as
  // long as the box.
  if (closed) QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)](int) { closed(); });
  box->open();
  return box;
}

}  // namespace

void ShowPlainMessage(QWidget* parent, const QString& text, std::function<void()> closed) {
  OpenNotice(QMessageBox::NoIcon, parent, text, std::move(closed));
}

void ShowErrorBox(QWidget* parent, const QString& text, std::function<void()> closed) {
  OpenNotice(QMessageBox::Critical, parent, text, std::move(closed));
}

// The returned pointer is good only until the box closes, since the box then deletes itself.
QMessageBox* OpenPlainMessage(QWidget* parent, const QString& text) {
  return OpenNotice(QMessageBox::NoIcon, parent, text, {});
}

QMessageBox* OpenErrorBox(QWidget* parent, const QString& text) {
  return OpenNotice(QMessageBox::Critical, parent, text, {});
}

void AskYesNo(QWidget* parent, const QString& caption, const QString& text, std::function<void(bool)> answered) {
  QMessageBox* box = OpenBox(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  // Unlike closed above, answered is called without a check, so it must not be empty.
  QObject::connect(box, &QDialog::finished, box, [box, answered = std::move(answered)](int) {
    // The clicked button decides, not the signal's number: only Yes gives true.
    answered(box->clickedButton() == box->button(QMessageBox::Yes));
  });
  box->open();
}

}  // namespace bramblox
