/*
 * Drives the main window as a player would, by clicks on the field, menu commands and shortcut
 * keys, then compares the game state with what the labels, pictures and menus show. A turn played
 * by a click or redo can be caught midway once the delay scale is 1, and closing the window or
 * undoing then finishes that turn first. Where a dialog may open, a ModalAnswerer with its chosen
 * button is set up before the action, and its list of seen dialogs is read afterwards, usually
 * once Settle has run. GreedyMove supplies moves that bring a whole game to its end.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/hisc_form.h"
#include "app/rules_form.h"
#include "core/rules/chain_reaction.h"
#include "support/test_names.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

// Fixes the layout to the pixel, because clicks are turned into squares by position: the bounds,
// the picture grid and the click tests further down must agree on the same numbers.
TEST_F(WindowTest, StartsWithTheLaidOutWindowAndNoGame) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Bramblox"));
  EXPECT_EQ(window->centralWidget()->size(), QSize(550, 273));
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(window->Bevel1->geometry(), QRect(0, 0, 550, 5));
  EXPECT_EQ(window->Panel1->geometry(), QRect(10, 15, 365, 245));
  EXPECT_EQ(window->InfoPanel->geometry(), QRect(386, 11, 153, 253));
  // The bounds are inclusive and match the picture grid: column 1 starts at 3, and column 9 starts
  // at 40 * 9 - 37 = 323 and is 39 wide, so its last pixel is 361. Row 6 starts at 203 and ends at
  // 241 in the same way.
  EXPECT_EQ(window->ClickBounds.Left, 3);
  EXPECT_EQ(window->ClickBounds.Top, 3);
  EXPECT_EQ(window->ClickBounds.Right, 361);
  EXPECT_EQ(window->ClickBounds.Bottom, 241);

  const QImage pop = TFieldPictures().Picture(QStringLiteral("pop"));
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      const TSquareImage* square = window->Panel1->FieldImage(c, r);
      // Squares repeat every 40 pixels but are 39 wide, which leaves a one pixel gap between
      // neighbours. Column 1 covers 3 to 41 and column 2 starts at 43, so 42 belongs to no square.
      EXPECT_EQ(square->geometry(), QRect(40 * c - 37, 40 * r - 37, 39, 39));
      // A disabled widget does not handle the mouse itself, so Qt hands a click on a picture to
      // its parent, the panel.
      EXPECT_FALSE(square->isEnabled());
      EXPECT_EQ(square->Picture(), pop) << c << "," << r;
    }
  }

  const char* const captions[] = {"Ходит", "Номер игры", "Номер хода", "Всего ходов", "Продолжения", "Очки"};
  // The labels are numbered from 1 and the captions from 0. The rows are 30 pixels apart: label 1
  // sits at y 20 and label 6 at y 170.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(info().CaptionLabel[i]->text(), QString::fromUtf8(captions[i - 1]));
    EXPECT_EQ(info().CaptionLabel[i]->pos(), QPoint(10, 30 * i - 10));
  }
  // One expected value label. The height in bounds is written as 0 and left out of the comparison,
  // since it depends on the font.
  struct Value {
    QLabel* label;
    QRect bounds;
    const char* text;
  };
  // In every row left plus width makes 143, for instance 25 + 118 or 113 + 30, so all the values
  // end at the same right edge. A score shares its line with the player's name, and the two boxes
  // overlap from 43 on.
  const Value values[] = {
      // The names are as wide as the panel lets them be (room for ten wide
      // letters); the player to move takes the line after "Ходит".
      {info().PlayerNameLabel[1], {25, 195, 118, 0}, ""}, {info().PlayerNameLabel[2], {25, 225, 118, 0}, ""},
      {info().CurrentPlayerLabel, {45, 20, 98, 0}, ""},   {info().GameNumberLabel, {113, 50, 30, 0}, "0"},
      {info().MoveNumberLabel, {83, 80, 60, 0}, "0"},     {info().TotalMovesLabel, {83, 110, 60, 0}, "0"},
      {info().ContinuesLabel, {113, 140, 30, 0}, "0"},    {info().ScoreLabel[1], {43, 195, 100, 0}, "0"},
      {info().ScoreLabel[2], {43, 225, 100, 0}, "0"},
  };
  for (const Value& v : values) {
    const QRect g = v.label->geometry();
    // The label's real height is replaced by 0 here to match the table.
    EXPECT_EQ(QRect(g.left(), g.top(), g.width(), 0), v.bounds) << v.label->objectName().toStdString();
    EXPECT_EQ(v.label->text(), QString::fromUtf8(v.text)) << v.label->objectName().toStdString();
  }
  EXPECT_TRUE(info().ScoreLabel[1]->alignment() & Qt::AlignRight);
  EXPECT_GT(info().ScoreLabel[1]->geometry().height(), 8) << "the font's line must fit";

  EXPECT_FALSE(window->Game().GameActive());
  EXPECT_FALSE(window->Game().DemoRunning());
  EXPECT_FALSE(window->Game().NetworkGame());
  const DisplaySettings& settings = window->Settings();
  EXPECT_TRUE(settings.Indicate1 && settings.Indicate2 && settings.ColoredPlayers);
}

// One expected menu entry. For a separator just the name and the fact that it is a separator are
// checked; its shortcut and flags in the table are not compared.
struct MenuItem {
  const char* name;
  const char* caption;  // "-" for a separator
  QKeySequence shortcut;
  bool checked;
  bool enabled;
};

// Describes the menus before any game: saving, undo and redo are off because there is nothing to
// save or take back, and the single play item is already checked.
TEST_F(WindowTest, MenuHasEveryItemInOrder) {
  const MenuItem game[] = {
      {"N3", "&Новая", QKeySequence(Qt::Key_F2), false, true},
      {"OpenGame", "Открыть &игру…", QKeySequence(Qt::CTRL | Qt::Key_O), false, true},
      {"SaveGame", "Со&хранить игру…", QKeySequence(Qt::CTRL | Qt::Key_S), false, false},
      {"UndoMove", "О&тменить ход", QKeySequence(Qt::CTRL | Qt::Key_Z), false, false},
      {"RedoMove", "&Вернуть ход", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), false, false},
      {"ReplayMenu", "Прос&мотр", {}, false, true},
      {"N4", "-", {}, false, true},
      {"N8", "&Одиночная игра", {}, true, true},
      {"N9", "Игра в&двоем", {}, false, true},
      {"N10", "Вдвоем (&сетевая)", {}, false, true},
      {"PlayComputer", "Игра против &компьютера…", {}, false, true},
      {"N14", "-", {}, false, true},
      {"N15", "&Параметры", {}, false, true},
      {"N12", "-", {}, false, true},
      {"N13", "Д&емо", {}, false, true},
      {"N11", "-", {}, false, true},
      {"N7", "&Рекорды", QKeySequence(Qt::ALT | Qt::Key_R), false, true},
      {"N6", "-", {}, false, true},
      {"N5", "В&ыход", QKeySequence(Qt::ALT | Qt::Key_X), false, true},
  };
  const MenuItem help[] = {
      {"N17", "&Правила игры", QKeySequence(Qt::Key_F1), false, true},
      {"N16", "-", {}, false, true},
      {"About1", "&About", {}, false, true},
  };
  const QList<QAction*> menus = window->MainMenu1->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&Игра"));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("&Помощь"));

  // Takes the table by reference to its array type, so that std::size knows its length for both
  // menus, 19 entries and 3. An ASSERT in here leaves the lambda, not the test, so a wrong count
  // in one menu still lets the other be checked.
  auto check = [](const QMenu* menu, const auto& expected) {
    const QList<QAction*> items = menu->actions();
    // The counts must be equal before the loop, which indexes the menu's actions by the table's
    // positions.
    ASSERT_EQ(static_cast<std::size_t>(items.size()), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      const MenuItem& e = expected[i];
      const QAction* item = items[static_cast<qsizetype>(i)];
      SCOPED_TRACE(e.name);
      EXPECT_EQ(item->objectName(), QString::fromLatin1(e.name));
      if (QString::fromUtf8(e.caption) == QStringLiteral("-")) {
        EXPECT_TRUE(item->isSeparator());
        continue;
      }
      EXPECT_EQ(item->text(), QString::fromUtf8(e.caption));
      EXPECT_EQ(item->shortcut(), e.shortcut);
      EXPECT_EQ(item->isChecked(), e.checked);
      EXPECT_EQ(item->isEnabled(), e.enabled);
    }
  };
  check(window->N1, game);
  check(window->N2, help);
}

// Follows undo and redo through one game: a single turn back and forth, then several turns with
// the animation running, and at last a tournament, where neither is offered.
TEST_F(WindowTest, UndoAndRedoAreOfferedExactlyWhereTheyApply) {
  StartTwoPlayerGame();
  EXPECT_FALSE(window->UndoMove->isEnabled()) << "nothing played yet";
  ClickSquare(5, 3);
  ASSERT_TRUE(WaitForTheTurn(*window));
  EXPECT_TRUE(window->UndoMove->isEnabled());
  EXPECT_FALSE(window->RedoMove->isEnabled());

  window->UndoMove->trigger();
  // A cell is written as owner, then chips, so {0, 0} is an empty square and {1, 1} below is one
  // chip of player 1.
  EXPECT_EQ(state().Position.Field.at(5, 3), (TCell{0, 0}));
  EXPECT_EQ(state().Position.CurrentPlayer, 1);
  EXPECT_FALSE(window->UndoMove->isEnabled());
  EXPECT_TRUE(window->RedoMove->isEnabled());
  window->RedoMove->trigger();
  ASSERT_TRUE(WaitForTheTurn(*window));
  EXPECT_EQ(state().Position.Field.at(5, 3), (TCell{1, 1}));
  EXPECT_EQ(state().Position.CurrentPlayer, 2);
  EXPECT_FALSE(window->RedoMove->isEnabled());

  // Pressed while a turn is shown, undo finishes it at once and takes it
  // back; redo pressed three times brings back three turns.
  window->SetDelayScale(1);
  // A copy of the whole state, to be compared after the game has moved on. Player 2 is to move
  // here, since the redo above brought back player 1's turn.
  const GameState beforeThree = state();
  // The players alternate, and each of these squares is still empty when its turn comes, so no
  // click is refused as the opponent's.
  for (const Square s : {Square{4, 4}, Square{5, 4}, Square{4, 5}}) {
    ClickSquare(s.Column, s.Row);
    ASSERT_TRUE(WaitForTheTurn(*window));
  }
  const GameState afterThree = state();
  // Nothing waits for this fourth turn, so the undo below arrives while it is still being shown.
  ClickSquare(5, 5);
  ASSERT_TRUE(window->Animating());
  EXPECT_TRUE(window->UndoMove->isEnabled()) << "the turn shown is finished first";
  window->UndoMove->trigger();
  EXPECT_FALSE(window->Animating());
  EXPECT_EQ(state().Position.Field, afterThree.Position.Field) << "the turn shown was taken back";
  // The turn at 5,5 is already gone, so three more presses take back exactly the three turns of
  // the loop above.
  for (int i = 0; i < 3; ++i) window->UndoMove->trigger();
  EXPECT_EQ(state().Position.Field, beforeThree.Position.Field);
  // There is no wait between the presses, so the second and third arrive while the turn before is
  // still shown. Comparing both the field and the move number afterwards proves that no press was
  // lost.
  for (int i = 0; i < 3; ++i) {
    window->RedoMove->trigger();
    EXPECT_TRUE(window->Animating()) << "redo " << i << " is shown";
  }
  ASSERT_TRUE(WaitForTheTurn(*window));
  EXPECT_EQ(state().Position.Field, afterThree.Position.Field) << "three redos, three turns";
  EXPECT_EQ(state().Position.MoveNumber, afterThree.Position.MoveNumber);
  window->SetDelayScale(0);

  {
    // A two player game is still running, so the change to single play may ask first; Yes lets it
    // go on. The block ends the answerer's life before the moves that follow.
    ModalAnswerer answer(Press(QMessageBox::Yes));
    window->N8->trigger();  // single play
  }
  ClickSquare(5, 3);
  ASSERT_TRUE(WaitForTheTurn(*window));
  // Makes sure that a turn has been played. Without it undo would be off merely because there was
  // nothing to take back, and the next check would prove nothing about the tournament.
  ASSERT_GT(state().TotalMoves, 0);
  EXPECT_FALSE(window->UndoMove->isEnabled()) << "not in the tournament";
  EXPECT_FALSE(window->RedoMove->isEnabled());
}

// The answerer is there to catch a question that must not come: it would be recorded in seen, and
// its No would keep the game from starting.
TEST_F(WindowTest, NewRightAfterStartUpStartsATournamentWithoutAQuestion) {
  ModalAnswerer answer(Press(QMessageBox::No));
  window->N3->trigger();
  // Gives a dialog that was merely queued the chance to appear before seen is checked.
  QApplication::processEvents();
  EXPECT_TRUE(answer.seen.empty());
  EXPECT_TRUE(window->Game().GameActive());
  EXPECT_EQ(window->Game().Kind(), GameKind::Tournament);
  EXPECT_EQ(info().PlayerName(1), QStringLiteral("Игрок"));
  EXPECT_EQ(info().PlayerName(2), QStringLiteral("Компьютер"));
  EXPECT_EQ(state().Position.Field.at(1, 1), (TCell{1, 1}));
  EXPECT_TRUE(window->Panel1->isEnabled());
  EXPECT_TRUE(window->N8->isChecked());
}

TEST_F(WindowTest, ClicksBeforeAnyGameChangeNothing) {
  // All three points lie on squares, namely 1,1 and 5,3 and the last pixel of 9,6, so it is the
  // missing game that makes the clicks do nothing, not their position.
  for (const QPoint p : {QPoint(20, 20), QPoint(200, 120), QPoint(361, 241)}) ClickPanel(p.x(), p.y());
  EXPECT_EQ(state().Position.Field, TField{});
  EXPECT_EQ(state().Position.MoveNumber, 0);
  EXPECT_FALSE(window->Animating());
}

// Player 1 starts in the top left corner in red and player 2 in the bottom right one in blue. The
// name of the player to move is drawn in that player's colour.
TEST_F(WindowTest, TwoPlayerStartShowsTheCornersAndNames) {
  StartTwoPlayerGame(QStringLiteral("Аня"), QStringLiteral("Борис"));
  const TFieldPictures pictures;
  EXPECT_EQ(window->Panel1->FieldImage(1, 1)->Picture(), pictures.Picture(QStringLiteral("1r")));
  EXPECT_EQ(window->Panel1->FieldImage(9, 6)->Picture(), pictures.Picture(QStringLiteral("1b")));
  EXPECT_EQ(window->Panel1->FieldImage(5, 3)->Picture(), pictures.Picture(QStringLiteral("pop")));
  EXPECT_EQ(info().PlayerNameLabel[1]->text(), QStringLiteral("Аня"));
  EXPECT_EQ(info().PlayerNameLabel[2]->text(), QStringLiteral("Борис"));
  EXPECT_EQ(info().CurrentPlayerLabel->text(), QStringLiteral("Аня"));
  EXPECT_EQ(info().CurrentPlayerLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(info().GameNumberLabel->text(), QStringLiteral("1"));
  EXPECT_TRUE(window->N9->isChecked());
  EXPECT_FALSE(window->N8->isChecked());
  EXPECT_TRUE(window->Panel1->isEnabled());
}

// A click in panel pixels and the square it should play.
struct PanelClick {
  int x, y;
  int column, row;  // 0: ignored
};

class ClickOnField : public WindowTest, public ::testing::WithParamInterface<PanelClick> {};

// Player 1 is to move in every case, so a click that counts gives the square to player 1 and
// passes the turn, while an ignored one leaves the field, the turn and the move number alone.
TEST_P(ClickOnField, PlaysTheSquareUnderTheMouseOrNothing) {
  const PanelClick& k = GetParam();
  StartTwoPlayerGame();
  const TField before = state().Position.Field;
  ClickPanel(k.x, k.y, Qt::RightButton);  // any button makes a move
  if (k.column == 0) {
    EXPECT_EQ(state().Position.Field, before);
    EXPECT_EQ(state().Position.CurrentPlayer, 1);
    EXPECT_EQ(state().Position.MoveNumber, 0);
    EXPECT_FALSE(window->Animating());
    return;
  }
  EXPECT_EQ(state().Position.Field.at(k.column, k.row).Owner, 1);
  // Compared with the count before the click because 1,1 already holds player 1's starting chip:
  // there it goes from 1 to 2, on the empty squares from 0 to 1.
  EXPECT_EQ(state().Position.Field.at(k.column, k.row).Chips, before.at(k.column, k.row).Chips + 1);
  EXPECT_EQ(state().Position.CurrentPlayer, 2);
  EXPECT_EQ(state().Position.MoveNumber, 1);
}

// The points sit on either side of each border: x 41 is the last pixel of column 1, 42 the gap and
// 43 the first of column 2, while y 82 is the gap under row 2. Points just before the first square
// matter because integer division rounds toward zero: (2 - 3) / 40 is 0, the same as for the first
// column, so they need a bounds check.
INSTANTIATE_TEST_SUITE_P(EdgesAndGaps, ClickOnField,
                         ::testing::Values(PanelClick{41, 100, 1, 3}, PanelClick{42, 100, 0, 0},
                                           PanelClick{43, 100, 2, 3}, PanelClick{361, 100, 9, 3},
                                           PanelClick{362, 100, 0, 0}, PanelClick{100, 241, 3, 6},
                                           PanelClick{100, 242, 0, 0}, PanelClick{100, 82, 0, 0},
                                           PanelClick{3, 3, 1, 1}, PanelClick{2, 100, 0, 0}, PanelClick{100, 2, 0, 0},
                                           PanelClick{-5, 100, 0, 0}, PanelClick{100, -40, 0, 0},
                                           PanelClick{-1, -1, 0, 0}, PanelClick{500, 100, 0, 0}),
                         [](const ::testing::TestParamInfo<PanelClick>& p) { return PointName(p.param.x, p.param.y); });

// The event goes to the picture, not to the panel, and its position has to be converted on the
// way: 5,5 in the picture at 123,43 is 128,48 in the panel.
TEST_F(WindowTest, ClickOnAPictureReachesThePanel) {
  StartTwoPlayerGame();
  QTest::mouseClick(window->Panel1->FieldImage(4, 2), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(state().Position.Field.at(4, 2), (TCell{1, 1}));
}

// The press falls on square 3,3, which player 1 could play, so pressing alone makes no move. Qt
// sends the release to the widget that was pressed, even when the mouse has left it, and the panel
// must then drop the click.
TEST_F(WindowTest, ReleaseOutsideThePanelIsIgnored) {
  StartTwoPlayerGame();
  const TField before = state().Position.Field;
  QTest::mousePress(window->Panel1, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseRelease(window->Panel1, Qt::LeftButton, Qt::NoModifier, QPoint(-30, -12));
  EXPECT_EQ(state().Position.Field, before);
  EXPECT_EQ(state().Position.CurrentPlayer, 1);
}

// A refused click costs nothing: the turn stays with player 1, no move is counted, and the field
// stays enabled for another try.
TEST_F(WindowTest, OpponentsSquareIsIgnored) {
  StartTwoPlayerGame();
  const QString score = info().ScoreLabel[1]->text();
  ClickSquare(9, 6);
  EXPECT_EQ(state().Position.Field.at(9, 6), (TCell{2, 1}));
  EXPECT_EQ(state().Position.CurrentPlayer, 1);
  EXPECT_EQ(state().Position.MoveNumber, 0);
  EXPECT_EQ(info().ScoreLabel[1]->text(), score);
  EXPECT_TRUE(window->Panel1->isEnabled());
}

TEST_F(WindowTest, TurnPassesWithTheCountersShown) {
  StartTwoPlayerGame(QStringLiteral("Аня"), QStringLiteral("Борис"));
  ClickSquare(5, 3);
  EXPECT_EQ(info().CurrentPlayerLabel->text(), QStringLiteral("Борис"));
  EXPECT_EQ(info().CurrentPlayerLabel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(info().MoveNumberLabel->text(), QStringLiteral("1"));
  EXPECT_EQ(info().TotalMovesLabel->text(), QStringLiteral("1"));
  EXPECT_EQ(info().ScoreLabel[1]->text(), QStringLiteral("4"));
  EXPECT_EQ(window->Panel1->FieldImage(5, 3)->Picture(), TFieldPictures().Picture(QStringLiteral("1r")));
  ClickSquare(5, 4);
  EXPECT_EQ(info().CurrentPlayerLabel->text(), QStringLiteral("Аня"));
  EXPECT_EQ(info().MoveNumberLabel->text(), QStringLiteral("1")) << "player 2's moves are not counted";
  EXPECT_EQ(info().ScoreLabel[2]->text(), QStringLiteral("4"));
}

// The square where the player's chip leaves the opponent the fewest chips,
// judged by playing it silently on a copy; the first in scan order on ties.
Square GreedyMove(const GameState& state, Player player) {
  // Stays 0,0, which is no square, if the player has nowhere to play. The starting value of
  // bestLeft is far above any real result, so the first playable square always replaces it.
  Square best{0, 0};
  int bestLeft = 1 << 30;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      const Player owner = state.Position.Field.at(c, r).Owner;
      // A chip may go on an empty square, whose owner is 0, or on one of the player's own.
      if (owner != 0 && owner != player) continue;
      // A fresh state for each square, so that one trial's chain reaction does not leak into the
      // next or into the running game. The field and the progress are copied; the totals are
      // counted anew below.
      GameState trial;
      trial.Position.Field = state.Position.Field;
      trial.Progress = state.Progress;
      PlaceChip(trial, c, r, player, false);
      CountTallies(trial.Position);
      // The opponent's chips weigh 100 each and the player's own just break ties: 2 left against 5
      // own gives 195 and beats 3 left against 10 own, which gives 290. This ranking holds while
      // the player's own chips differ by less than 100.
      const int left = trial.Position.ChipTotal[Opponent(player)] * 100 - trial.Position.ChipTotal[player];
      if (left < bestLeft) {
        bestLeft = left;
        // The casts are needed because braces do not allow an int to be narrowed to the small
        // fields of Square.
        best = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)};
      }
    }
  }
  return best;
}

// Both sides play greedily, which drives the game to a winner instead of letting it drift. The
// names differ so that the message shows which player was announced.
TEST_F(WindowTest, TwoPlayerGameIsPlayedToTheWinnersMessage) {
  StartTwoPlayerGame(QStringLiteral("Аня"), QStringLiteral("Борис"));
  // Held by pointer so that it can be destroyed before the second answerer is made for the names
  // dialog.
  auto answer = std::make_unique<ModalAnswerer>(Press(QMessageBox::Ok));
  int moves = 0;
  // The limit turns a game that never ends into a failed test rather than a hang.
  while (window->Game().GameActive() && moves < 1000) {
    const Square s = GreedyMove(state(), state().Position.CurrentPlayer);
    ClickSquare(s.Column, s.Row);
    answer->Settle();
    ++moves;
    // A dialog may be seen only once the game is over; one that came earlier fails here, at the
    // move that caused it.
    ASSERT_TRUE(answer->seen.empty() || !window->Game().GameActive()) << "a message before the game ended";
  }
  ASSERT_FALSE(window->Game().GameActive()) << "no winner after " << moves << " moves";
  // The turn does not pass after the winning move, so the current player is the winner and the
  // opponent has no chips left.
  const Player winner = state().Position.CurrentPlayer;
  EXPECT_EQ(state().Position.ChipTotal[Opponent(winner)], 0);
  ASSERT_EQ(answer->seen.size(), 1u);
  EXPECT_EQ(answer->seen[0].caption, QStringLiteral("Bramblox"));
  EXPECT_EQ(answer->seen[0].text, QStringLiteral("Игра окончена!\r\nПобедитель: ") +
                                      (winner == 1 ? QStringLiteral("Аня") : QStringLiteral("Борис")));
  EXPECT_EQ(answer->seen[0].buttons, 1);
  EXPECT_FALSE(answer->seen[0].hasIcon);
  answer.reset();
  EXPECT_FALSE(window->Panel1->isEnabled()) << "the field stays disabled after the game";
  EXPECT_TRUE(window->N3->isEnabled());

  // Later clicks are ignored until a new game starts, and "&Новая" starts it
  // without a question.
  const TField end = state().Position.Field;
  window->Panel1->setEnabled(true);  // even a field taking clicks plays nothing now
  ClickSquare(5, 3);
  EXPECT_EQ(state().Position.Field, end);
  ModalAnswerer names(Press(QMessageBox::Ok));
  window->N3->trigger();
  names.Settle();
  ASSERT_EQ(names.seen.size(), 1u);
  EXPECT_EQ(names.seen[0].caption, QStringLiteral("Введите имена игроков"));
  EXPECT_TRUE(window->Game().GameActive());
  EXPECT_EQ(state().Position.MoveNumber, 0);
}

// Tries each way to interrupt a turn while it is shown: a second click, the commands that start a
// game, a shortcut, and leaving the program.
TEST_F(WindowTest, CommandsDuringAMoveAreGreyedOrFinishItFirst) {
  StartTwoPlayerGame();
  window->activateWindow();
  // A shortcut needs the active window. If the window were inactive, F2 would do nothing for the
  // wrong reason and the check below would pass anyway.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << "so that F2 would reach the menu";
  ModalAnswerer answer(Press(QMessageBox::No));
  window->SetDelayScale(1);
  ClickSquare(5, 3);
  ASSERT_TRUE(window->Animating());
  EXPECT_TRUE(!window->N3->isEnabled() && !window->N9->isEnabled()) << "the commands that start a game are off";
  EXPECT_TRUE(window->N15->isEnabled() && window->N7->isEnabled()) << "the rest of the menu works";
  ClickSquare(3, 3);      // a second move inside the first
  // Triggering a disabled action has no effect in Qt, so these two calls stand for commands that
  // slip in while greyed.
  window->N3->trigger();  // "&Новая"
  window->N9->trigger();  // two players
  QTest::keyClick(window.get(), Qt::Key_F2);
  EXPECT_TRUE(window->Animating()) << "greyed commands do nothing";
  EXPECT_TRUE(answer.seen.empty());
  // The call returns with the question still unanswered, which is why the close box can be tried
  // before Settle lets the No be pressed.
  window->N5->trigger();  // "В&ыход": the move is finished at once, then asked
  EXPECT_FALSE(window->Animating());
  EXPECT_EQ(state().Position.CurrentPlayer, 2) << "the move was played to its end";
  window->close();  // the close box while the question is open: nothing more
  answer.Settle();
  EXPECT_EQ(state().Position.Field.at(5, 3), (TCell{1, 1}));
  // Checked after everything has settled, so a click that was kept and played late would show up
  // here too.
  EXPECT_EQ(state().Position.Field.at(3, 3), (TCell{0, 0})) << "no second move";
  EXPECT_EQ(state().Position.MoveNumber, 1);
  ASSERT_EQ(answer.seen.size(), 1u) << "the exit asks once";
  EXPECT_EQ(answer.seen[0].caption, QStringLiteral("Предупреждение!"));
  EXPECT_TRUE(window->isVisible()) << "No keeps the program running";
  EXPECT_TRUE(window->N3->isEnabled());
  EXPECT_TRUE(window->N9->isEnabled());
  EXPECT_TRUE(window->Game().GameActive());
}

// The close box takes the same path as the exit command: finish the turn, ask, and on Yes close.
// The chip at 5,3 shows that the turn was completed and not dropped.
TEST_F(WindowTest, ExitRequestedDuringAMoveFinishesItAndAsks) {
  StartTwoPlayerGame();
  ModalAnswerer answer(Press(QMessageBox::Yes));
  window->SetDelayScale(1);
  ClickSquare(5, 3);
  ASSERT_TRUE(window->Animating());
  window->close();
  EXPECT_FALSE(window->Animating()) << "the move is shown to its end at once";
  answer.Settle();
  EXPECT_EQ(state().Position.Field.at(5, 3), (TCell{1, 1}));
  EXPECT_EQ(answer.seen.size(), 1u);
  EXPECT_FALSE(window->isVisible());
}

// One way of leaving the program. The answer is the button to press if a question comes; asks and
// closes are what should happen.
struct ExitCase {
  const char* name;
  bool gameRunning;
  bool viaCloseBox;
  QMessageBox::StandardButton answer;
  bool asks;
  bool closes;
};

class ExitCommand : public WindowTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCommand, AsksOnlyWhileAGameRuns) {
  const ExitCase& k = GetParam();
  if (k.gameRunning) StartTwoPlayerGame();
  ModalAnswerer answer(Press(k.answer));
  if (k.viaCloseBox) {
    window->close();
  } else {
    window->N5->trigger();
  }
  answer.Settle();
  ASSERT_EQ(answer.seen.size(), k.asks ? 1u : 0u) << k.name;
  if (k.asks) {
    EXPECT_EQ(answer.seen[0].caption, QStringLiteral("Предупреждение!"));
    EXPECT_EQ(answer.seen[0].text, QStringLiteral("Текущая игра не окончена.\r\nЖелаете прервать её?"));
    EXPECT_EQ(answer.seen[0].buttons, 2);
  }
  EXPECT_EQ(window->isVisible(), !k.closes) << k.name;
  if (!k.closes) {
    // Checked just for a window that stays open; a closed one has no game to keep.
    EXPECT_EQ(window->Game().GameActive(), k.gameRunning) << "the game is left as it was";
  }
}

// Without a game the answer is No on purpose: a question that came by mistake would be counted and
// would also keep the window open, so both checks would fail.
INSTANTIATE_TEST_SUITE_P(Cases, ExitCommand,
                         ::testing::Values(ExitCase{"no game, exit", false, false, QMessageBox::No, false, true},
                                           ExitCase{"no game, close box", false, true, QMessageBox::No, false, true},
                                           ExitCase{"game, exit, No", true, false, QMessageBox::No, true, false},
                                           ExitCase{"game, exit, Yes", true, false, QMessageBox::Yes, true, true},
                                           ExitCase{"game, close box, No", true, true, QMessageBox::No, true, false},
                                           ExitCase{"game, close box, Yes", true, true, QMessageBox::Yes, true, true}),
                         [](const ::testing::TestParamInfo<ExitCase>& p) { return CaseName(p.param.name); });

// A turn is played first so that a restart would be noticed: a new game would have 5,3 empty and
// player 1 to move.
TEST_F(WindowTest, NewDuringAGameAsksAndNoKeepsIt) {
  StartTwoPlayerGame();
  ClickSquare(5, 3);
  ModalAnswerer answer(Press(QMessageBox::No));
  window->N3->trigger();
  answer.Settle();
  ASSERT_EQ(answer.seen.size(), 1u);
  EXPECT_EQ(state().Position.Field.at(5, 3), (TCell{1, 1}));
  EXPECT_EQ(state().Position.CurrentPlayer, 2);
}

// Sends real key presses instead of triggering the actions, so the shortcuts themselves are
// tested. The window is made active again before each key, because the dialogs and windows opened
// on the way take the keyboard.
TEST_F(WindowTest, ShortcutKeysReachTheirCommands) {
  // A shortcut reaches only the window that has the keyboard, which a closed
  // dialog gives back a moment later.
  const auto activate = [this] {
    window->activateWindow();
    // Both are awaited, since the active widget window and the window with the keyboard focus are
    // tracked separately and may change at different moments. It gives up after a timeout and
    // returns false, hence the ASSERT at each call.
    return QTest::qWaitFor([this] {
      return QApplication::activeWindow() == window.get() && QGuiApplication::focusWindow() == window->windowHandle();
    });
  };
  StartTwoPlayerGame();
  // Three chips of player 1 beside player 2's corner at 9,6: one more sets off the reaction that
  // wins the game in a single click.
  SetUpPosition([&](GameState& s) { s.Position.Field.at(8, 6) = {1, 3}; });
  {
    ModalAnswerer winner(Press(QMessageBox::Ok));
    ClickSquare(8, 6);  // the game is over: no question comes first
  }
  ASSERT_TRUE(activate());
  {
    ModalAnswerer answer(Press(QMessageBox::Ok));
    QTest::keyClick(window.get(), Qt::Key_F2);
    answer.Settle();
    ASSERT_EQ(answer.seen.size(), 1u) << "F2 asks the names again";
    EXPECT_EQ(answer.seen[0].caption, QStringLiteral("Введите имена игроков"));
  }
  ASSERT_TRUE(window->Game().GameActive());
  // The names dialog has just closed, so the keyboard must come back to the main window before
  // Alt+R can work.
  ASSERT_TRUE(activate());
  QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(window->Hiscores().HiscForm->isVisible()) << "Alt+R shows the records beside the game";
  ASSERT_TRUE(activate());
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_TRUE(window->RulesForm->isVisible()) << "F1 shows the rules";
  EXPECT_TRUE(window->Game().GameActive()) << "the game goes on beside them";
  ASSERT_TRUE(activate());
  // Yes ends the running game, so the window must be gone at the end.
  ModalAnswerer answer(Press(QMessageBox::Yes));
  QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
  answer.Settle();
  ASSERT_EQ(answer.seen.size(), 1u) << "Alt+X asks about the running game";
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace bramblox::testing
