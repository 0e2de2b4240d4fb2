/*
 * Ties the notice to Qt's accessibility: a factory gives it an interface with the notification
 * role, and each announcement renames the hidden widget and shows it.
 */
#include "turn_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace bramblox {

namespace {

QAccessibleInterface* NoticeFactory(const QString&, QObject* object) {
  auto* notice = dynamic_cast<TTurnNotice*>(object);
  return notice ? new QAccessibleWidget(notice, QAccessible::Notification) : nullptr;
}

}  // namespace

TTurnNotice::TTurnNotice(QWidget* parent) : QWidget(parent) {
  QAccessible::installFactory(NoticeFactory);
  setObjectName(QStringLiteral("TurnNotice"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);
  hide();
}

// Done while the object is still a TTurnNotice: in the QWidget destructor the factory's cast would
// no longer find one.
TTurnNotice::~TTurnNotice() {
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

void TTurnNotice::Announce(const QString& text) {
  // Hidden and shown again, so that the same text twice is told twice.
  hide();
  setAccessibleName(text);
  show();
}

}  // namespace bramblox
