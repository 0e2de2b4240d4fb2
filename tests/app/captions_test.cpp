// Every window of the game is wide enough for its caption: a window manager
// cuts a caption that does not fit its title bar ("B…", "Устан… корд!").

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/about_box.h"
#include "app/connection_dialog.h"
#include "app/hisc_form.h"
#include "app/input_name.h"
#include "app/message_boxes.h"
#include "app/rules_form.h"
#include "app/settings_dialog.h"
#include "app/wait_form.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

// The narrowest title bar that shows the caption whole: the caption in the
// system's title font, bold as openbox draws it, beside its icon and three
// buttons, which openbox's own theme draws in 80 pixels with their padding.
int TitleBarNeeds(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + 80;
}

TEST_F(WindowTest, MessageBoxesAreWideEnoughForTheirCaption) {
  const std::function<void()> kBoxes[] = {
      [this] { ShowPlainMessage(window.get(), QStringLiteral("Вы проиграли :(")); },
      [this] {
        window->Ask(WinnerNotice{1, {}});
      },
      [this] { ShowErrorBox(window.get(), QStringLiteral("Ошибка")); },
      [this] { AskYesNo(window.get(), QStringLiteral("Предупреждение!"), QStringLiteral("Да?"), [](bool) {}); },
      [] { ShowAbout(); },
  };
  std::vector<int> widths;
  ModalAnswerer answer([&](QWidget* modal) {
    widths.push_back(modal->width());
    modal->close();
  });
  for (const auto& open : kBoxes) {
    open();
    answer.Settle();
  }
  ASSERT_EQ(answer.seen.size(), std::size(kBoxes));
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const QString& caption = answer.seen[i].caption;
    EXPECT_GE(widths[i], TitleBarNeeds(caption)) << caption.toStdString() << ": " << answer.seen[i].text.toStdString();
  }
  EXPECT_EQ(answer.seen[0].caption, QStringLiteral("Bramblox"));
}

TEST_F(WindowTest, FixedSizeDialogsAreWideEnoughForTheirCaption) {
  const QWidget* const kDialogs[] = {
      window->Hiscores().InputName, window->Input2Names, window->WaitForm,        window->Params,
      window->Hiscores().HiscForm,  window->RulesForm,   window->ConnectionDialog};
  for (const QWidget* dialog : kDialogs) {
    const std::string name = dialog->objectName().toStdString();
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << name << " is of fixed size";
    EXPECT_GE(dialog->width(), TitleBarNeeds(dialog->windowTitle())) << name;
  }
}

// A dialog widened for its caption keeps its controls as they were laid out,
// in the middle of it; a frame across the whole dialog grows with it.
TEST_F(WindowTest, AWidenedDialogKeepsItsLayoutInTheMiddle) {
  const TInputName& record = *window->Hiscores().InputName;
  ASSERT_GT(record.width(), 201) << "the caption needs more than the dialog's own width";
  EXPECT_EQ(record.height(), 92);
  const int shift = (record.width() - 201) / 2;
  EXPECT_EQ(record.Label1->pos(), QPoint(8 + shift, 8));
  EXPECT_EQ(record.Edit1->geometry(), QRect(8 + shift, 32, 185, 21));
  EXPECT_EQ(record.Button1->geometry(), QRect(112 + shift, 62, 81, 25));
  EXPECT_LE(std::abs(record.Edit1->x() - (record.width() - record.Edit1->geometry().right() - 1)), 1)
      << "as far from either side";

  const TInput2Names& names = *window->Input2Names;
  ASSERT_GT(names.width(), 225);
  EXPECT_EQ(names.Bevel1->geometry(), names.rect()) << "the bevel still frames the whole dialog";
}

}  // namespace
}  // namespace bramblox::testing
