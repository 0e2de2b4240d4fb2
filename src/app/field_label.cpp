#include "field_label.h"

#include <QLabel>

namespace bramblox {

void TieLabel(QLabel* label, QWidget* field) {
  label->setBuddy(field);
  // Without the access letter's mark and the colon that leads to the field.
  QString name = label->text();
  name.remove(QLatin1Char('&'));
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  field->setAccessibleName(name.trimmed());
}

QLabel* LabelFor(QWidget* field, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  TieLabel(label, field);
  return label;
}

}  // namespace bramblox
