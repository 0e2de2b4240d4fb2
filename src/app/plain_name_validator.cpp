/*
 * Filters a name field's text as it changes: refused characters are cut out in place and the rest
 * is always accepted.
 */
#include "plain_name_validator.h"

#include <QLineEdit>

#include "core/rules/plain_name.h"

namespace bramblox {

QValidator::State PlainNameValidator::validate(QString& input, int& pos) const {
  QString kept;
  kept.reserve(input.size());
  int keptPos = pos;
  for (qsizetype at = 0; at < input.size();) {
    const qsizetype length =
        input[at].isHighSurrogate() && at + 1 < input.size() && input[at + 1].isLowSurrogate() ? 2 : 1;
    // A surrogate pair is judged as one character and kept or dropped whole; a lone surrogate is
    // judged by itself.
    const char32_t code = length == 2 ? QChar::surrogateToUcs4(input[at], input[at + 1]) : input[at].unicode();
    if (IsPlainCharacter(code)) {
      kept.append(input.mid(at, length));
    } else if (at < pos) {
      // Only what is dropped before the cursor moves it: with the cursor at 3 and one unit dropped
      // at index 1, it ends at 2.
      keptPos -= static_cast<int>(length);
    }
    at += length;
  }
  input = kept;
  pos = keptPos;
  return Acceptable;
}

void KeepNamePlain(QLineEdit* edit) { edit->setValidator(new PlainNameValidator(edit)); }

}  // namespace bramblox
