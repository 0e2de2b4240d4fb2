#pragma once
// What the name fields let in: a name shows as the text it is, so the
// characters the game's name rule keeps out (IsPlainCharacter: control and
// format characters, U+202E among them, and line and paragraph separators)
// are dropped as they are typed or pasted.

#include <QValidator>

class QLineEdit;

namespace bramblox {

class PlainNameValidator final : public QValidator {
 public:
  explicit PlainNameValidator(QObject* parent) : QValidator(parent) {}
  State validate(QString& input, int& pos) const override;
};

// Gives the field a validator of its own.
void KeepNamePlain(QLineEdit* edit);

}  // namespace bramblox
