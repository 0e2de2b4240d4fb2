// Every field where a name is typed keeps it plain: a control or format
// character (the right-to-left override among them) or a line separator,
// typed or pasted, is dropped, and the rest of the name stays as it was.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "app/connection_dialog.h"
#include "app/input2_names.h"
#include "app/input_name.h"

namespace bramblox::testing {
namespace {

TEST(NameFieldsTest, HiddenCharactersAreDroppedWhereverANameIsTyped) {
  QWidget parent;
  TInputName record(&parent);
  TInput2Names two(&parent);
  TConnectionDialog connection(&parent);
  const struct {
    const char* field;
    QLineEdit* edit;
  } fields[] = {
      {"record holder", record.Edit1},
      {"first player", two.Edit1},
      {"second player", two.Edit2},
      {"session", connection.SessionNameEdit},
      {"hosting player", connection.HostPlayerEdit},
      {"joining player", connection.JoinPlayerEdit},
  };
  const struct {
    const char* what;
    QString pasted;
  } names[] = {
      {"right-to-left override", QStringLiteral("Ма\u202Eша")},
      {"line and paragraph separators", QStringLiteral("\u2028Ма\u2029ша")},
      {"zero-width characters", QStringLiteral("М\u200Bа\u200Dш\uFEFFа")},
      {"a tag beyond the basic plane", QStringLiteral("Маша\U000E0041")},
      {"control characters", QStringLiteral("Ма\tша\x1b")},
  };
  for (const auto& field : fields) {
    SCOPED_TRACE(field.field);
    for (const auto& name : names) {
      SCOPED_TRACE(name.what);
      field.edit->clear();
      field.edit->insert(name.pasted);
      EXPECT_EQ(field.edit->text(), QStringLiteral("Маша"));
      EXPECT_EQ(field.edit->cursorPosition(), 4);
    }
    // Typed at the start of a name, the separator is dropped and the cursor
    // stays where it was.
    field.edit->setCursorPosition(0);
    QKeyEvent separator(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u2028"));
    QCoreApplication::sendEvent(field.edit, &separator);
    EXPECT_EQ(field.edit->text(), QStringLiteral("Маша"));
    EXPECT_EQ(field.edit->cursorPosition(), 0);
    // Right-to-left letters are letters.
    field.edit->clear();
    field.edit->insert(QStringLiteral("\u05D0\u05D1 1"));
    EXPECT_EQ(field.edit->text(), QStringLiteral("\u05D0\u05D1 1"));
  }
}

}  // namespace
}  // namespace bramblox::testing
