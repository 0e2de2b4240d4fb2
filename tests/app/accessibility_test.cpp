// What assistive technology is given, read in the process through Qt's own
// accessibility interfaces: the field as a table of named squares with the
// keyboard's cursor as its focus, each turn told, the panel's values named
// by their captions, the dialogs' fields tied to their labels, the
// high-score table with its column headers and an access letter of its own
// on every menu item, in both languages. The same seen through the desktop's
// bus is tests/access/field_on_the_bus.py.

#include <QAccessible>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTranslator>
#include <set>

#include "app/field_cursor.h"
#include "app/field_texts.h"
#include "app/free_game_dialog.h"
#include "app/high_contrast.h"
#include "app/hisc_form.h"
#include "app/hiscore_dialogs.h"
#include "app/language.h"
#include "app/settings_dialog.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

// Drives the game's windows and dialogs as a player would and compares what their accessibility
// interfaces then report. A test that needs a certain position writes it into the game state, has
// the window show it, and only then reads the squares. Interfaces are compared by pointer, which
// works because Qt keeps one interface for each object. The language, the application palette and
// the active window are shared by the whole process, so a test that changes the language or the
// palette puts it back before it ends.
QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// English for the length of one scope; Russian again afterwards.
struct InEnglish {
  InEnglish() { EXPECT_TRUE(InstallLanguage(Language::English)); }
  ~InEnglish() {
    // findChildren returns a list of its own, so deleting translators inside the loop does not
    // disturb it. Each is taken off the application before it is deleted, and all are gone before
    // Russian is installed again.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    InstallLanguage(Language::Russian);
  }
};

TEST(FieldTexts, ChipsAreCountedWithTheRussianWordsForms) {
  // Russian picks the form by the last digit: 1 and 21 take the singular, 2, 4 and 22 the second
  // form, 5 and 0 the third. The numbers 11 and 12 take the third in spite of their last digits.
  // In English only 1 is singular, so 21 tells the two rules apart.
  const struct {
    int chips;
    const char* russian;
    const char* english;
  } cases[] = {{1, "1 фишка", "1 chip"},     {2, "2 фишки", "2 chips"},    {4, "4 фишки", "4 chips"},
               {5, "5 фишек", "5 chips"},    {11, "11 фишек", "11 chips"}, {12, "12 фишек", "12 chips"},
               {21, "21 фишка", "21 chips"}, {22, "22 фишки", "22 chips"}, {0, "0 фишек", "0 chips"}};
  for (const auto& c : cases) EXPECT_EQ(ChipCountText(c.chips), QString::fromUtf8(c.russian)) << c.chips;
  // The first pair is column and row, the second the owner and the number of chips: {3, 2}, {1, 2}
  // is column 3, row 2 with two chips of player 1, who is red. Owner 0 is an empty square.
  EXPECT_EQ(CellText({3, 2}, {1, 2}), QStringLiteral("C3 R2: 2 фишки, красные"));
  EXPECT_EQ(CellText({9, 6}, {2, 1}), QStringLiteral("C9 R6: 1 фишка, синие"));
  EXPECT_EQ(CellText({1, 1}, {0, 0}), QStringLiteral("C1 R1: пусто"));
  // From here to the end of the test the texts are English; the destructor brings Russian back
  // even when an expectation fails.
  InEnglish english;
  for (const auto& c : cases) EXPECT_EQ(ChipCountText(c.chips), QString::fromUtf8(c.english)) << c.chips;
  EXPECT_EQ(CellText({3, 2}, {1, 2}), QStringLiteral("C3 R2: 2 chips, red"));
  EXPECT_EQ(CellText({1, 1}, {0, 0}), QStringLiteral("C1 R1: empty"));
}

// Every item of a menu, the menu bar's too, has one access letter, and no
// two items of one menu share it.
void ExpectOwnAccessLetters(const QList<QAction*>& items, const QString& menu) {
  std::set<QChar> letters;
  for (const QAction* item : items) {
    if (item->isSeparator()) continue;
    const QString text = item->text();
    const qsizetype mark = text.indexOf(QLatin1Char('&'));
    // A mark at the very end has no letter after it, and reading one below would run past the
    // text. A failed assertion leaves this function only, so the caller still goes on to the other
    // menus.
    ASSERT_TRUE(mark >= 0 && mark + 1 < text.size()) << menu.toStdString() << ": " << text.toStdString();
    EXPECT_EQ(text.indexOf(QLatin1Char('&'), mark + 1), -1) << text.toStdString();
    // The set refuses a letter it already holds. Letters are compared in lower case, since "&O"
    // and "&o" answer to the same key.
    EXPECT_TRUE(letters.insert(text[mark + 1].toLower()).second)
        << menu.toStdString() << ": " << text.toStdString() << " repeats a letter";
  }
}

void ExpectOwnAccessLettersInEveryMenu(TForm1& window) {
  ExpectOwnAccessLetters(window.MainMenu1->actions(), QStringLiteral("menu bar"));
  // The search goes through all levels, so submenus are checked as well. The menu bar is not a
  // QMenu and had to be checked by itself above.
  for (QMenu* menu : window.findChildren<QMenu*>()) ExpectOwnAccessLetters(menu->actions(), menu->title());
  // Without this a window whose menus were not found would pass, the loop having had nothing to
  // check.
  EXPECT_GE(window.findChildren<QMenu*>().size(), 3);
}

TEST_F(WindowTest, EveryMenuItemHasAnAccessLetterOfItsOwnInRussian) { ExpectOwnAccessLettersInEveryMenu(*window); }

// The window is made here, after English is installed, and not taken from the Russian fixture.
// Locals are destroyed in reverse order, so the window is gone before the language changes back.
TEST(EnglishWindow, EveryMenuItemHasAnAccessLetterOfItsOwn) {
  TempDir records;
  InEnglish english;
  TForm1 window(records.path());
  EXPECT_EQ(window.OpenGame->text(), QStringLiteral("&Open game…"));
  ExpectOwnAccessLettersInEveryMenu(window);
}

class AccessibleWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Qt gives keyboard focus to widgets of the active window only, and the tests below send keys
    // and read focus. If activation fails, the assertion makes the test body be skipped.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  QAccessibleInterface* field() { return Accessible(window->Panel1); }
  // The game names a square by column, then row, from 1; Qt's table takes row, then column, from
  // 0. So cell(3, 2) asks for cellAt(1, 2).
  QAccessibleInterface* cell(int column, int row) { return field()->tableInterface()->cellAt(row - 1, column - 1); }
  void Key(Qt::Key key) { QTest::keyClick(window.get(), key); }
};

TEST_F(AccessibleWindow, TheFieldIsATableOfNamedSquares) {
  QAccessibleInterface* table = field();
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Поле"));
  EXPECT_EQ(table->tableInterface()->rowCount(), 6);
  EXPECT_EQ(table->tableInterface()->columnCount(), 9);
  // Nine columns by six rows make 54.
  ASSERT_EQ(table->childCount(), 54) << "the squares alone, not the cursor";
  SetUpPosition([&](GameState& s) {
    s.Position.Field.at(3, 2) = {1, 2};
    s.Position.Field.at(9, 6) = {2, 3};
  });
  // The position above was written into the game state; this brings it to the field's widgets,
  // from which the names are read.
  window->ShowPosition();
  for (int index = 0; index < 54; ++index) {
    // Children run along a row before the next one begins: index 13 is column 13 % 9 + 1 = 5 and
    // row 13 / 9 + 1 = 2.
    const int column = index % 9 + 1;
    const int row = index / 9 + 1;
    QAccessibleInterface* square = table->child(index);
    ASSERT_EQ(square, cell(column, row)) << "row by row";
    EXPECT_EQ(table->indexOfChild(square), index);
    EXPECT_EQ(square->role(), QAccessible::Cell);
    EXPECT_EQ(square->parent(), table);
    ASSERT_NE(square->tableCellInterface(), nullptr);
    EXPECT_EQ(square->tableCellInterface()->rowIndex(), row - 1);
    EXPECT_EQ(square->tableCellInterface()->columnIndex(), column - 1);
    EXPECT_TRUE(square->text(QAccessible::Name).startsWith(QStringLiteral("C%1 R%2: ").arg(column).arg(row)));
  }
  EXPECT_EQ(cell(3, 2)->text(QAccessible::Name), QStringLiteral("C3 R2: 2 фишки, красные"));
  EXPECT_EQ(cell(9, 6)->text(QAccessible::Name), QStringLiteral("C9 R6: 3 фишки, синие"));
  EXPECT_EQ(cell(5, 3)->text(QAccessible::Name), QStringLiteral("C5 R3: пусто"));
  const QRect square = window->Panel1->FieldImage(4, 2)->geometry();
  // childAt expects screen coordinates, while the square's geometry is relative to the field, so
  // its centre is mapped first.
  const QPoint centre = window->Panel1->mapToGlobal(square.center());
  EXPECT_EQ(table->childAt(centre.x(), centre.y()), cell(4, 2));
}

// The interfaces come from the widgets alone: two windows in one process
// each show their own field.
TEST_F(AccessibleWindow, TwoWindowsEachReadTheirOwnField) {
  TempDir otherRecords;
  TForm1 other(otherRecords.path());
  // Qualified on purpose: inside the fixture the plain name finds the member that works on the
  // fixture's own window, while this one takes the game to change.
  testing::SetUpPosition(other.Game(), [](GameState& s) { s.Position.Field.at(1, 1) = {2, 1}; });
  other.ShowPosition();
  QAccessibleInterface* otherField = Accessible(other.Panel1);
  ASSERT_NE(otherField, field());
  EXPECT_EQ(otherField->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
            QStringLiteral("C1 R1: 1 фишка, синие"));
  EXPECT_EQ(cell(1, 1)->text(QAccessible::Name), QStringLiteral("C1 R1: пусто"));
  EXPECT_EQ(otherField->tableInterface()->cellAt(0, 0)->parent(), otherField);
}

// The cursor's square is the focus, and its press plays it as a click does.
TEST_F(AccessibleWindow, TheCursorIsTheFocusAndAPressPlaysTheSquare) {
  StartTwoPlayerGame();
  // Activated once more after the game's start, because the keys and the focus checks that follow
  // depend on it.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(field()->focusChild(), nullptr) << "no cursor shown yet";
  Key(Qt::Key_Right);
  EXPECT_EQ(field()->focusChild(), cell(5, 3)) << "the first key shows the cursor where it stands";
  EXPECT_TRUE(cell(5, 3)->state().focused);
  // The cursor is visible now, so these two keys do move it: from column 5, row 3 to column 6,
  // then to row 4.
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  EXPECT_EQ(field()->focusChild(), cell(6, 4));
  EXPECT_TRUE(cell(6, 4)->state().focused);
  EXPECT_FALSE(cell(5, 3)->state().focused);
  EXPECT_TRUE(cell(6, 4)->state().focusable);

  // The pressed square is deliberately not the cursor's, which stands at column 6, row 4: the
  // press has to play the square it belongs to.
  QAccessibleActionInterface* actions = cell(2, 2)->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  actions->doAction(QAccessibleActionInterface::pressAction());
  // Player 1 now owns the square with one chip.
  EXPECT_EQ(state().Position.Field.at(2, 2), (TCell{1, 1}));
  EXPECT_EQ(cell(2, 2)->text(QAccessible::Name), QStringLiteral("C2 R2: 1 фишка, красные"));
  EXPECT_EQ(field()->focusChild(), nullptr) << "a click hides the cursor";
}

// Each turn is told once it has been shown: the square, the chips taken,
// who moves next or who won.
TEST_F(AccessibleWindow, EachTurnIsToldWithWhatFollows) {
  StartTwoPlayerGame(QStringLiteral("Аня"), QStringLiteral("Боря"));
  ClickSquare(1, 1);
  EXPECT_EQ(window->Panel1->Report(), QStringLiteral("Аня: C1 R1. Ходит: Боря."));
  EXPECT_EQ(field()->text(QAccessible::Description), window->Panel1->Report());

  // Red's full corner explodes onto blue's two chips beside it.
  SetUpPosition([&](GameState& s) {
    s.Position.Field.at(1, 1) = {1, 3};
    s.Position.Field.at(2, 1) = {2, 2};
    s.Position.Field.at(5, 5) = {1, 1};
    // Blue's chip here gives blue a move to make before red's, and keeps blue on the field once
    // the two chips at column 2, row 1 are taken. Otherwise the report would announce a winner
    // instead of the next player.
    s.Position.Field.at(6, 6) = {2, 1};
    s.Position.CurrentPlayer = 2;
  });
  window->ShowPosition();
  // Blue is to move, as the state above says, so the click on blue's square comes first and hands
  // the turn to red.
  window->ShowCurrentPlayer(2);
  ClickSquare(6, 6);
  ClickSquare(1, 1);
  EXPECT_EQ(window->Panel1->Report(), QStringLiteral("Аня: C1 R1, захвачено: 2 фишки. Ходит: Боря."));

  // The last blue chip taken: the game is won.
  ModalAnswerer answer(Press(QMessageBox::Ok));
  SetUpPosition([&](GameState& s) {
    // The whole field is cleared first, so the single chip placed at column 2, row 1 is all that
    // blue has left.
    for (TCell& c : s.Position.Field.Cells) c = {};
    s.Position.Field.at(1, 1) = {1, 3};
    s.Position.Field.at(2, 1) = {2, 1};
    s.Position.CurrentPlayer = 1;
  });
  window->ShowPosition();
  ClickSquare(1, 1);
  EXPECT_EQ(window->Panel1->Report(),
            QStringLiteral("Аня: C1 R1, захвачено: 1 фишка. Игра окончена. Победитель: Аня."));
}

TEST_F(AccessibleWindow, TheComputersAnswerIsToldInSinglePlay) {
  window->N3->trigger();
  ASSERT_TRUE(window->Game().GameActive());
  ClickSquare(5, 3);
  // The computer's square is not fixed, so only the form is checked; one digit is enough on a
  // field of 9 by 6. A full stop after the square means nothing was taken, a comma that the
  // captured chips follow. The anchor at the start requires the computer's turn to have replaced
  // the player's own report.
  const QRegularExpression answer(QStringLiteral("^Компьютер: C\\d R\\d[.,].* Ходит: Игрок\\.$"));
  EXPECT_TRUE(answer.match(window->Panel1->Report()).hasMatch()) << window->Panel1->Report().toStdString();
}

TEST_F(AccessibleWindow, ThePanelsValuesAreNamedByTheirCaptions) {
  StartTwoPlayerGame(QStringLiteral("Аня"), QStringLiteral("Константин"));
  // One move by the first player: the counters read 1 and the turn passes to the second.
  ClickSquare(1, 1);
  EXPECT_EQ(Accessible(info().CurrentPlayerLabel)->text(QAccessible::Name), QStringLiteral("Ходит: Константин"));
  EXPECT_EQ(Accessible(info().MoveNumberLabel)->text(QAccessible::Name), QStringLiteral("Номер хода: 1"));
  EXPECT_EQ(Accessible(info().TotalMovesLabel)->text(QAccessible::Name), QStringLiteral("Всего ходов: 1"));
  EXPECT_EQ(Accessible(info().GameNumberLabel)->text(QAccessible::Name), QStringLiteral("Номер игры: 1"));
  EXPECT_EQ(Accessible(info().ContinuesLabel)->text(QAccessible::Name), QStringLiteral("Продолжения: 0"));
  // The expected score is read from the state, so the test checks the name's wording and not the
  // rules of scoring. Both arrays are indexed by player number, from 1.
  EXPECT_EQ(Accessible(info().ScoreLabel[1])->text(QAccessible::Name),
            QStringLiteral("Очки, Аня: %1").arg(state().Position.Score[1]));
  EXPECT_EQ(Accessible(info().ScoreLabel[2])->text(QAccessible::Name),
            QStringLiteral("Очки, Константин: %1").arg(state().Position.Score[2]));
  EXPECT_EQ(Accessible(info().PlayerNameLabel[2])->text(QAccessible::Name), QStringLiteral("Константин"));
}

TEST_F(AccessibleWindow, DialogFieldsAreReadByTheirLabels) {
  const struct {
    QWidget* field;
    const char* name;
    bool named;    // a box is read by its value, and by its label through the relation
    bool related;  // a list keeps to its name
  } fields[] = {
      {window->Input2Names->Edit1, "Игрок 1", true, true},
      {window->Input2Names->Edit2, "Игрок 2", true, true},
      {window->FreeGameDialog->RuleSets, "Правила", true, false},
      {window->FreeGameDialog->Level, "Уровень компьютера", false, true},
  };
  for (const auto& f : fields) {
    if (f.named) {
      EXPECT_EQ(Accessible(f.field)->text(QAccessible::Name), QString::fromUtf8(f.name));
    }
    bool labelled = false;
    // Each relation is a pair, the other interface and its kind. The label's text is compared by
    // its beginning, so a caption may carry more after the name.
    for (const auto& [other, relation] : Accessible(f.field)->relations(QAccessible::Label)) {
      labelled = labelled || other->text(QAccessible::Name).startsWith(QString::fromUtf8(f.name));
    }
    // Checked both ways: a list that gained such a relation would fail here just as a field that
    // lost its own would.
    EXPECT_EQ(labelled, f.related) << f.name << " has its label as a relation";
  }
}

// The arrow keys choose the seat they reach, so Enter starts the seat shown
// chosen wherever the focus was.
TEST_F(AccessibleWindow, TheSeatsArrowKeysChooseAsTheyMove) {
  std::optional<FreeGameSetup> chosen;
  // Runs while the dialog is open. A failed assertion inside leaves only this function, which is
  // why the number of dialogs seen and the started game are checked afterwards.
  ModalAnswerer answer([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TFreeGameDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // The arrow keys act from the focused button, so both the choice and the focus start from a
    // known seat.
    dialog->FirstSeat->setChecked(true);
    dialog->FirstSeat->setFocus();
    QTest::keyClick(dialog->FirstSeat, Qt::Key_Down);
    EXPECT_TRUE(dialog->SecondSeat->isChecked());
    EXPECT_EQ(dialog->focusWidget(), dialog->SecondSeat) << "the focus moves with the choice";
    QTest::keyClick(dialog->SecondSeat, Qt::Key_Up);
    EXPECT_TRUE(dialog->FirstSeat->isChecked());
    // Right moves on just as Down did, and Enter is then pressed on the second seat without a
    // click on it.
    QTest::keyClick(dialog->FirstSeat, Qt::Key_Right);
    QTest::keyClick(dialog->SecondSeat, Qt::Key_Return);
  });
  window->PlayComputer->trigger();
  answer.Settle();
  ASSERT_EQ(answer.seen.size(), 1u);
  ASSERT_TRUE(window->Game().GameActive());
  EXPECT_EQ(window->Game().CurrentPhase(), GameController::Phase::ComputerThinking)
      << "the person took seat 2, so the computer moves first";
}

TEST_F(AccessibleWindow, TheHighScoreTableIsATableWithColumnHeaders) {
  window->Hiscores().ShowScores();
  THiscForm& form = *window->Hiscores().HiscForm;
  // The table is the widget that holds the score labels; one of the labels serves only to reach
  // it.
  QAccessibleInterface* table = Accessible(form.HiscoreLabels[1][1]->parentWidget());
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->rowCount(), 10);
  EXPECT_EQ(table->tableInterface()->columnCount(), 5);
  const char* headers[] = {"Место", "Имя", "Игра", "Ход", "Очки"};
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(table->tableInterface()->columnDescription(column), QString::fromUtf8(headers[column]));
    // A cell knows the headers above it. The first row is enough to ask, and exactly one header
    // per column is expected.
    const QList<QAccessibleInterface*> header =
        table->tableInterface()->cellAt(0, column)->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(header[0]->text(QAccessible::Name), QString::fromUtf8(headers[column]));
  }
  // Rows count from 0, so the third row holds place 3.
  EXPECT_EQ(table->tableInterface()->cellAt(2, 0)->text(QAccessible::Name), QStringLiteral("3"));
  EXPECT_EQ(table->tableInterface()->cellAt(2, 0)->role(), QAccessible::Cell);
  // The headers are children of the table but not one of its rows: 5 + 10 * 5 = 55, though
  // rowCount gives 10.
  EXPECT_EQ(table->childCount(), 55) << "five headers and fifty cells";
  form.close();
}

// Player 2's chips bear a white diamond when the setting is on; player 1's
// and the empty squares look as they always did.
TEST_F(AccessibleWindow, SecondPlayersChipsBearAMarkWhenAsked) {
  SetUpPosition([&](GameState& s) {
    s.Position.Field.at(1, 1) = {1, 2};
    s.Position.Field.at(2, 1) = {2, 2};
  });
  window->ShowPosition();
  // Kept from before the setting changes, to compare the squares with afterwards.
  const QImage red = window->Panel1->FieldImage(1, 1)->Picture();
  const QImage blue = window->Panel1->FieldImage(2, 1)->Picture();
  const QImage empty = window->Panel1->FieldImage(3, 1)->Picture();
  const TFieldPictures pictures;
  EXPECT_EQ(blue, pictures.Picture(QStringLiteral("2b"))) << "off by default";
  window->Settings().MarkSecondPlayer = 1;
  // The setting was written directly and not through the dialog, so the dialog's handler is called
  // by hand to apply it.
  window->Params->onChanged();
  EXPECT_EQ(window->Panel1->FieldImage(1, 1)->Picture(), red);
  EXPECT_EQ(window->Panel1->FieldImage(3, 1)->Picture(), empty);
  // QImage treats pictures of different formats as unequal. Both sides are converted to one
  // format, so the difference found below can only be in the pixels.
  const QImage marked = window->Panel1->FieldImage(2, 1)->Picture().convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(marked, blue.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(marked.pixel(19, 19), qRgb(255, 255, 255)) << "the diamond's middle";
  EXPECT_EQ(marked.pixel(2, 19), blue.convertToFormat(QImage::Format_RGB32).pixel(2, 19)) << "the tile is untouched";
}

TEST(HighContrast, IsTheDesktopsPaletteWhenItsFramesAreAsStrongAsItsText) {
  // 21 is the most that the usual formula can give: (1 + 0.05) / (0 + 0.05). Equal colours give 1,
  // the least.
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::red, Qt::red), 1.0);
  EXPECT_TRUE(IsHighContrast(HighContrastPalette()));
  // Black on light grey, frames in soft shades: the usual desktop.
  QPalette usual(Qt::black, QColor(239, 239, 239), Qt::white, QColor(159, 159, 159), QColor(184, 184, 184), Qt::black,
                 Qt::white, Qt::white, QColor(239, 239, 239));
  // The constructor takes window text, button, light, dark, mid, text, bright text, base and
  // window, in that order. It has no place for the highlight colours, which are therefore set
  // separately.
  usual.setColor(QPalette::Highlight, QColor(48, 140, 198));
  usual.setColor(QPalette::HighlightedText, Qt::white);
  EXPECT_FALSE(IsHighContrast(usual));
  // White on black with white frames, as a high-contrast theme gives it.
  QPalette theme(Qt::white, Qt::black, Qt::white, Qt::white, Qt::white, Qt::white, Qt::white, Qt::black, Qt::black);
  theme.setColor(QPalette::Highlight, Qt::cyan);
  theme.setColor(QPalette::HighlightedText, Qt::black);
  EXPECT_TRUE(IsHighContrast(theme));
}

// Asked for in the settings, high contrast is the whole program's palette,
// the name of the player to move is drawn in the text's colour and player
// 2's chips bear their mark; turned off, the desktop's palette is back.
TEST_F(AccessibleWindow, HighContrastWhenTheSettingAsksForIt) {
  const QPalette desktop = QGuiApplication::palette();
  // On a desktop that already had high contrast, the change checked below would prove nothing.
  ASSERT_FALSE(IsHighContrast(desktop));
  StartTwoPlayerGame();
  window->Settings().HighContrast = 1;
  window->Params->onChanged();
  EXPECT_TRUE(IsHighContrast(QGuiApplication::palette()));
  // The attribute is set on a widget that was given a palette of its own. Without it the label
  // inherits the application's colours.
  EXPECT_FALSE(info().CurrentPlayerLabel->testAttribute(Qt::WA_SetPalette))
      << "the name follows the palette's text colour, white on black";
  EXPECT_FALSE(window->Input2Names->Label3->testAttribute(Qt::WA_SetPalette)) << "not blue on black";
  // The mark's own setting is not touched in this test, so the white pixel below comes with high
  // contrast.
  SetUpPosition([&](GameState& s) { s.Position.Field.at(2, 1) = {2, 2}; });
  window->ShowPosition();
  EXPECT_EQ(window->Panel1->FieldImage(2, 1)->Picture().convertToFormat(QImage::Format_RGB32).pixel(19, 19),
            qRgb(255, 255, 255));
  window->Settings().HighContrast = 0;
  window->Params->onChanged();
  // The palette belongs to the application and outlives this window, so later tests depend on its
  // being restored.
  EXPECT_EQ(QGuiApplication::palette(), desktop);
  // No move was made, so it is still player 1's turn. The label has its own colour again, and so
  // does the one in the names dialog.
  EXPECT_EQ(info().CurrentPlayerLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0))
      << "player 1's name in red again";
  EXPECT_EQ(window->Input2Names->Label3->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

}  // namespace
}  // namespace bramblox::testing
