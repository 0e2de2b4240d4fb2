/*
 * Checks the high score window and the question for a record holder's name, both working on one
 * store in a temporary folder. Some tests write slots straight into the store's table and announce
 * them with RecordsChanged; others let a store's file be read at the first showing. The labels of
 * the grid are then compared with what the table holds. They do not exist from the start, so the
 * table must be shown or announced before a cell is read. A new result takes the path of the game:
 * RankOffered finds its place, AskRecordName gets the name, and EnterResult writes the entry.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/center_form.h"
#include "app/hisc_form.h"
#include "app/hiscore_dialogs.h"
#include "app/input_name.h"
#include "core/game/records_offer.h"
#include "core/records/hiscore_codec.h"
#include "core/records/hiscore_store.h"
#include "support/hiscore_test_window.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

// Types the text key by key, as a keyboard with any layout would.
void TypeText(QWidget* widget, const QString& text) {
  // Each event is handled before sendEvent returns, so the whole text has been typed when the
  // function ends, and a length limit of the field acts on each key as it would for a player.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

class HiscoreDialogsTest : public ::testing::Test {
 protected:
  // The main window is placed and shown before any dialog, because centring and Decoration both
  // read its frame.
  void SetUp() override {
    main.setGeometry(100, 80, 550, 292);
    main.show();
  }

  THiscForm& form() { return *dialogs.HiscForm; }
  // Row 0 holds the headers and rows 1 to 10 the ranks. The columns are rank, name, game, move and
  // points. The result is null while there is no grid.
  QLabel* Cell(int row, int column) { return form().HiscoreLabels[row][column]; }

  // Puts an entry straight into the table, as a loaded file would.
  void Enter(int slot, std::uint8_t state, const char* name, std::uint8_t game, std::uint16_t moves,
             std::int32_t points) {
    // This changes the slot in the store itself and leaves the labels as they are; the test calls
    // RecordsChanged to bring them up to date.
    THiscEntry& entry = table.Table().Slot(slot);
    entry.State = state;
    SetName(entry, name);
    entry.Game = game;
    entry.Moves = moves;
    entry.Points = points;
  }

  // Centred before its first showing, when its frame is not known yet.
  void ExpectCentredOnMain(const QWidget& window) {
    // The slack is one decoration. If a title bar of 30 was left out of the centring, the window
    // sits 15 off, which passes; on a platform without frames the position must match exactly.
    const QPoint centred = CenteredTopLeft(main.frameGeometry(), window.frameGeometry().size());
    EXPECT_LE((window.pos() - centred).manhattanLength(), Decoration()) << window.objectName().toStdString();
  }
  // What the platform's title bar and borders add to a window's height.
  int Decoration() const { return main.frameGeometry().height() - main.height(); }

  // The order of these members matters: the store needs the folder's path, and the dialogs need
  // the main window and the store. They are destroyed in the reverse order.
  TempDir dir;
  HiscoreStore table = HiscoresIn(dir.path());
  QWidget main;
  HiscoreDialogs dialogs{main, table};
};

TEST_F(HiscoreDialogsTest, EmptyTableShowsTheHeaderAndTheRankNumbersOnly) {
  EXPECT_FALSE(dialogs.RecordsReady());
  EXPECT_EQ(Cell(1, 1), nullptr) << "no grid before the table is first shown";
  dialogs.ShowScores();

  EXPECT_TRUE(dialogs.RecordsReady());
  EXPECT_TRUE(form().isVisible());
  EXPECT_FALSE(form().isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(form().windowTitle(), QStringLiteral("Таблица рекордов"));
  // With a decoration of 28 the inner height is 272, which puts the button's top at 243 and makes
  // the bevel 235 high.
  const int height = 300 - Decoration();  // outer height 300
  EXPECT_EQ(form().size(), QSize(353, height));
  EXPECT_EQ(form().Button1->geometry(), QRect(274, height - 29, 75, 25));
  EXPECT_EQ(form().Bevel1->geometry(), QRect(2, 2, 349, height - 37));
  ExpectCentredOnMain(form());

  const int lefts[] = {0, 35, 200, 240, 290};
  const int widths[] = {16, 160, 30, 40, 50};
  const char* const headers[] = {"", "Имя", "Игра", "Ход", "Очки"};
  for (int row = 0; row <= 10; ++row) {
    for (int column = 0; column < 5; ++column) {
      const QLabel* cell = Cell(row, column);
      // The four headers sit at 10, and everything else follows 20 * row + 15, so rank 1 is at 35
      // and rank 10 at 215. The hidden cell (0, 0) follows the formula too.
      const int top = row == 0 && column > 0 ? 10 : 20 * row + 15;
      EXPECT_EQ(cell->geometry(), QRect(lefts[column], top, widths[column], 20)) << row << "," << column;
      EXPECT_EQ(cell->alignment() & Qt::AlignHorizontal_Mask, column == 1 ? Qt::AlignLeft : Qt::AlignRight);
      const QString expected = column == 0 ? QString::number(row) : row == 0 ? QString::fromUtf8(headers[column]) : "";
      EXPECT_EQ(cell->text(), expected) << row << "," << column;
    }
  }
  EXPECT_FALSE(Cell(0, 0)->isVisibleTo(&form()));
  EXPECT_TRUE(Cell(1, 0)->isVisibleTo(&form()));
  // 11 rows of 5 columns make 55, so the form has no label outside the grid.
  EXPECT_EQ(form().findChildren<QLabel*>().size(), 55);
}

TEST_F(HiscoreDialogsTest, EntriesShowWithTheNewestInBold) {
  dialogs.ReadRecords();
  Enter(1, kSlotRecorded, "Победитель", kGameWon, 200, 1500);
  Enter(2, kSlotNewest, "Шмидт-Щуки", 4, 65535, -15);
  Enter(3, kSlotRecorded, "", 1, 0, 0);
  dialogs.RecordsChanged();

  // The rows cover the edges: a game won shows a word in place of a number, 65535 is the largest
  // move count the field holds, points may be negative, and a recorded entry with an empty name
  // still shows its zeros.
  const char* const rows[][4] = {
      {"Победитель", "Вся", "200", "1500"}, {"Шмидт-Щуки", "4", "65535", "-15"}, {"", "1", "0", "0"}};
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= 4; ++column) {
      EXPECT_EQ(Cell(row, column)->text(), QString::fromUtf8(rows[row - 1][column - 1])) << row << "," << column;
      EXPECT_EQ(Cell(row, column)->font().bold(), row == 2) << row << "," << column;
    }
  }
  EXPECT_EQ(Cell(4, 1)->text(), QString());

  // The next entry takes the bold mark; an emptied slot shows nothing.
  table.Table().Slot(2).State = kSlotRecorded;
  table.Table().Slot(1).State = kSlotNewest;
  // The slot keeps its game, moves and points. Its state alone decides that nothing is shown.
  table.Table().Slot(3).State = kSlotEmpty;
  dialogs.RecordsChanged();
  EXPECT_TRUE(Cell(1, 1)->font().bold());
  EXPECT_FALSE(Cell(2, 4)->font().bold());
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(Cell(3, column)->text(), QString()) << column;
  EXPECT_EQ(Cell(3, 0)->text(), QStringLiteral("3"));
}

TEST_F(HiscoreDialogsTest, ALongNameIsCutAtTheColumnsEdge) {
  dialogs.ReadRecords();
  Enter(1, kSlotNewest, "ЮЮЮЮЮЮЮЮЮЮЮЮЮЮЮЮЮЮЮЮ", 7, 1, 1);
  dialogs.RecordsChanged();
  const QLabel* name = Cell(1, 1);
  // The text is kept whole, with all 20 letters; it is the label's fixed width that cuts it off.
  EXPECT_EQ(name->text().size(), 20);
  EXPECT_EQ(name->width(), 160);
  EXPECT_GT(name->fontMetrics().horizontalAdvance(name->text()), 160) << "the case needs a name wider than the column";
}

TEST_F(HiscoreDialogsTest, ShowingAgainBringsTheSameWindowBack) {
  dialogs.ShowScores();
  form().setWindowState(Qt::WindowMinimized);
  dialogs.ShowScores();
  EXPECT_FALSE(form().windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(form().isVisible());
  EXPECT_EQ(form().findChildren<QLabel*>().size(), 55) << "one grid";

  const struct {
    const char* way;
    std::function<void(THiscForm&)> close;
  } ways[] = {
      {"OK", [](THiscForm& f) { f.Button1->click(); }},
      {"Enter", [](THiscForm& f) { QTest::keyClick(&f, Qt::Key_Return); }},
      {"Esc", [](THiscForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
      {"close box", [](THiscForm& f) { f.close(); }},
  };
  // Each way of closing hides the form, so it is shown again at the start of every round, which
  // also proves that it can come back after each.
  for (const auto& w : ways) {
    dialogs.ShowScores();
    ASSERT_TRUE(form().isVisible()) << w.way;
    w.close(form());
    EXPECT_FALSE(form().isVisible()) << w.way;
  }
}

TEST_F(HiscoreDialogsTest, TheFirstUseLoadsTheTableFromItsFile) {
  {
    // A second store on the same folder writes the file after the fixture's store was made. The
    // entry can therefore reach the form only if the table is read at first use, not when the
    // store is constructed.
    HiscoreStore earlier = HiscoresIn(dir.path());
    ScriptedHiscoreWindow writer(earlier);
    writer.answer = {true, "Из файла"};
    ASSERT_EQ(OfferResult({earlier, writer}, 42, 17, 3).rank, 1);
  }
  dialogs.ShowScores();
  EXPECT_EQ(Cell(1, 1)->text(), QStringLiteral("Из файла"));
  EXPECT_EQ(Cell(1, 2)->text(), QStringLiteral("3"));
  EXPECT_EQ(Cell(1, 4)->text(), QStringLiteral("42"));
}

TEST_F(HiscoreDialogsTest, TheRecordHoldersNameIsAskedAndKept) {
  std::vector<QString> offered;
  // Runs for each question. The first round types a name and confirms it; the second tries Esc,
  // then refuses by closing. The selected text is noted before any typing, since typing replaces
  // it.
  ModalAnswerer answer([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TInputName*>(modal);
    ASSERT_EQ(dialog, dialogs.InputName);
    ExpectCentredOnMain(*dialog);
    EXPECT_EQ(dialog->focusWidget(), dialog->Edit1);
    offered.push_back(dialog->Edit1->selectedText());
    if (offered.size() == 1) {
      TypeText(dialog->Edit1, QStringLiteral("Василий Иванович Чапаев"));  // 23 characters
      dialog->Button1->click();
    } else {
      QTest::keyClick(dialog, Qt::Key_Escape);
      EXPECT_TRUE(dialog->isVisible()) << "Esc does nothing";
      dialog->close();
    }
  });

  // The result offered as the game offers it, the name asked in the dialog.
  const auto offer = [&](std::int32_t points) {
    const Records records{table, dialogs};
    if (RankOffered(records, points, 40, kGameWon) == 0) return 0;
    // Two layers keep two cases apart: an empty outer value means the callback never ran, an empty
    // inner one that the player refused to give a name.
    std::optional<std::optional<std::string>> name;
    dialogs.AskRecordName([&](std::optional<std::string> typed) { name = std::move(typed); });
    answer.Settle();
    EXPECT_TRUE(name) << "answered once closed";
    return name ? EnterResult(records, points, 40, kGameWon, *name).rank : 0;
  };
  EXPECT_EQ(offer(120), 1);
  // The 23 letters typed are cut to 20: 7, a space, 8, a space and the first 3 of the surname.
  EXPECT_EQ(NameText(table.Table().Slot(1)), "Василий Иванович Чап");
  EXPECT_TRUE(form().isVisible());
  EXPECT_EQ(Cell(1, 1)->text(), QStringLiteral("Василий Иванович Чап"));
  EXPECT_EQ(Cell(1, 2)->text(), QStringLiteral("Вся"));
  EXPECT_TRUE(Cell(1, 1)->font().bold());

  // The next record holder is offered the last name, whole and selected;
  // the close box refuses the entry.
  EXPECT_EQ(offer(500), 0);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0], QString());
  EXPECT_EQ(offered[1], QStringLiteral("Василий Иванович Чап"));
  // 500 points would have gone above the 120, but the refusal leaves the table alone: slot 1 keeps
  // its entry and its newest mark, and slot 2 stays empty.
  EXPECT_EQ(table.Table().Slot(2).State, kSlotEmpty);
  EXPECT_EQ(table.Table().Slot(1).State, kSlotNewest);
  EXPECT_EQ(Cell(1, 4)->text(), QStringLiteral("120"));

  EXPECT_EQ(dialogs.InputName->windowTitle(), QStringLiteral("Установлен рекорд!"));
  EXPECT_EQ(dialogs.InputName->height(), 92);
  EXPECT_GE(dialogs.InputName->width(), 201) << "or wider for its caption";
  EXPECT_EQ(dialogs.InputName->Label1->text(), QStringLiteral("Ну и как же вас зовут?"));
  EXPECT_TRUE(dialogs.InputName->Label1->font().bold());
  EXPECT_EQ(dialogs.InputName->Label1->font().pointSize(), 10);
}

}  // namespace
}  // namespace bramblox::testing
