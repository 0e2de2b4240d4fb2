#pragma once
// A dialog's caption tied to the field it names: the caption's access
// letter moves to the field, and assistive technology reads the field by
// the caption's words.

#include <QString>

class QLabel;
class QWidget;

namespace bramblox {

// Ties an existing caption to its field.
void TieLabel(QLabel* label, QWidget* field);
// A new caption on `parent`, tied to its field.
QLabel* LabelFor(QWidget* field, const QString& text, QWidget* parent);

}  // namespace bramblox
