/*
 * Checks what a player sees of a move, from the picture resources up to the window. The first
 * tests read the pictures and their names, then compare the steps and times ScheduleTurn computes
 * from hand-made turn records, with no window involved. The window tests then click and trigger
 * menu commands; those that set the delay scale to 1 run at full pace and look at the window while
 * the turn is still being shown. Dialogs are answered by a ModalAnswerer created before the
 * command that opens them. The last test covers the arithmetic of placing a dialog.
 */
#include <QElapsedTimer>
#include <QFile>

#include "app/center_form.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

struct BitmapHeader {
  int width, height, bitsPerPixel, paletteEntries;
};

// Reads the header from the file's own bytes because a loaded QImage can't tell the stored depth:
// the 4-bit empty square arrives as Format_Indexed8.
BitmapHeader ReadHeader(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  // Joins four bytes, lowest first. Each goes through uint8_t because char may be signed, and a
  // byte such as 0x80 would then spread its sign over the higher bits.
  auto u32 = [&](int at) {
    return static_cast<int>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
                            static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
                            static_cast<std::uint8_t>(bytes[at + 3]) << 24);
  };
  // Must come before the reads below, which reach up to byte 49. A short or foreign file gives a
  // header of zeros, which then fails the width check of 39.
  if (bytes.size() < 54 || !bytes.startsWith("BM")) return {};
  return {u32(18), u32(22), static_cast<std::uint8_t>(bytes[28]) | static_cast<std::uint8_t>(bytes[29]) << 8, u32(46)};
}

TEST(FieldPictures, AreBitmapsOfTheStatedFormats) {
  const BitmapHeader pop = ReadHeader(QStringLiteral(":/field/pop.bmp"));
  EXPECT_EQ(pop.width, 39);
  EXPECT_EQ(pop.height, 39);
  EXPECT_EQ(pop.bitsPerPixel, 4);
  EXPECT_EQ(pop.paletteEntries, 4);
  const QImage empty(QStringLiteral(":/field/pop.bmp"));
  EXPECT_EQ(empty.format(), QImage::Format_Indexed8);
  EXPECT_EQ(empty.colorTable(),
            (QList<QRgb>{qRgb(255, 255, 255), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(0, 0, 0)}));
  EXPECT_EQ(empty.pixel(0, 0), qRgb(255, 255, 255)) << "raised: light top-left edge";
  EXPECT_EQ(empty.pixel(38, 38), qRgb(128, 128, 128));
  EXPECT_EQ(empty.pixel(19, 19), qRgb(192, 192, 192));

  const int diameters[] = {15, 25, 33};
  for (const char colour : {'r', 'b'}) {
    for (int chips = 1; chips <= 3; ++chips) {
      const QString path = QStringLiteral(":/field/%1%2.bmp").arg(chips).arg(QLatin1Char(colour));
      SCOPED_TRACE(path.toStdString());
      const BitmapHeader h = ReadHeader(path);
      EXPECT_EQ(h.width, 39);
      EXPECT_EQ(h.height, 39);
      EXPECT_EQ(h.bitsPerPixel, 24);
      const QImage chip(path);
      ASSERT_FALSE(chip.isNull());
      EXPECT_EQ(chip.pixel(0, 0), qRgb(128, 128, 128)) << "sunken: dark top-left edge";
      EXPECT_EQ(chip.pixel(38, 38), qRgb(255, 255, 255));
      int across = 0;
      // Counts the ball's pixels along the middle row as those that aren't the tile's grey.
      // Columns 0, 1, 37 and 38 are left out because the tile's 2-pixel edges also differ from
      // that grey.
      for (int x = 0; x < 39; ++x) across += chip.pixel(x, 19) != qRgb(192, 192, 192) && x >= 2 && x <= 36;
      EXPECT_EQ(across, diameters[chips - 1]);
      const QColor centre = chip.pixelColor(19, 19);
      EXPECT_GT(colour == 'r' ? centre.red() : centre.blue(), colour == 'r' ? centre.blue() : centre.red());
      // Lit from the upper right: that side of the ball is brighter.
      const int reach = diameters[chips - 1] / 2 - 2;
      // Compares two points mirrored across the centre and well inside the ball. For one chip
      // reach is 15 / 2 - 2 = 5, so (21,17) must be lighter than (17,21).
      EXPECT_GT(chip.pixelColor(19 + reach / 2, 19 - reach / 2).lightness(),
                chip.pixelColor(19 - reach / 2, 19 + reach / 2).lightness());
    }
  }
}

TEST(FieldPictures, AreFoundByNameWhateverItsCase) {
  const TFieldPictures pictures;
  for (const char* name : {"pop", "1r", "2r", "3r", "1b", "2b", "3b"}) {
    const QString lower = QString::fromLatin1(name);
    EXPECT_FALSE(pictures.Picture(lower).isNull()) << name;
    EXPECT_EQ(pictures.Picture(lower.toUpper()), pictures.Picture(lower)) << name;
  }
  EXPECT_TRUE(pictures.Picture(QStringLiteral("4r")).isNull());
}

TEST(PictureName, FollowsOwnerAndChips) {
  struct Case {
    TCell cell;
    const char* name;
  };
  // Counts above three have no picture of their own and fall back to the empty square, as does a
  // cell without chips, whoever owns it.
  const Case cases[] = {{{1, 3}, "3r"},  {{2, 1}, "1b"}, {{0, 0}, "pop"}, {{1, 4}, "pop"},
                        {{2, 5}, "pop"}, {{0, 2}, "2b"}, {{1, 1}, "1r"}};
  for (const Case& k : cases) EXPECT_EQ(PictureName(k.cell), QString::fromLatin1(k.name)) << k.name;
}

// A quiet chip of the player on the square, as its record says.
TurnRecord QuietChip(Player player, Square square, TCell now) {
  MoveRecord move;
  move.square = square;
  move.player = player;
  move.quiet = true;
  move.changes = {{square, now}};
  // Each entry is the end of a wave in changes, one past its last change, so a single change makes
  // one wave ending at 1.
  move.waveEnds = {1};
  return {player, false, {move}};
}

// With the mark on, fifty frames of 5 ms take 250 ms, the chip follows 45 ms later at 295, and a
// pause of 25 ms ends the turn at 320.
TEST(TurnSchedule, PacesAMoveAsTheGameDoes) {
  const TurnSchedule quiet = ScheduleTurn(QuietChip(1, {4, 4}, {1, 1}), DisplaySettings{});
  ASSERT_EQ(quiet.steps.size(), 1u + 50u + 1u) << "the mover, fifty frames of the mark, the chip";
  EXPECT_EQ(quiet.steps[0].kind, AnimationStep::Kind::Mover);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(quiet.steps[1 + i].kind, AnimationStep::Kind::Mark);
    EXPECT_EQ(quiet.steps[1 + i].atMs, 5 * i);
  }
  EXPECT_EQ(quiet.steps[1].markDepth, 19) << "from the outside in";
  EXPECT_EQ(quiet.steps[50].markDepth, 5);
  EXPECT_EQ(quiet.steps.back().atMs, 50 * 5 + 45);
  EXPECT_EQ(quiet.totalMs, 50 * 5 + 45 + 25);

  DisplaySettings noMarks;
  noMarks.Indicate2 = 0;
  TurnRecord demo = QuietChip(2, {2, 2}, {2, 1});
  demo.demo = true;
  const TurnSchedule unmarked = ScheduleTurn(demo, noMarks);
  ASSERT_EQ(unmarked.steps.size(), 2u) << "player 2's setting is off";
  EXPECT_EQ(unmarked.steps[1].atMs, 50) << "after the demo's pause";
  EXPECT_EQ(unmarked.totalMs, 50 + 25);

  MoveRecord chain;
  chain.square = {1, 1};
  chain.player = 2;
  // Square (2,1) changes twice, filled in the first wave and emptied in the second, so the order
  // matters. The ends 2 and 3 split the list into its first two changes and the last one.
  chain.changes = {{{1, 1}, {0, 0}}, {{2, 1}, {1, 1}}, {{2, 1}, {0, 0}}};
  chain.waveEnds = {2, 3};
  chain.clamped = {{{3, 1}, {1, 3}}};
  chain.leftFull = {{{4, 1}, {2, 4}}};
  const TurnSchedule waves = ScheduleTurn({2, false, {chain}}, noMarks);
  // One step for the mover, three for the changes and one for the clamp. With player 2's mark off
  // the first wave starts at 0, and each later stage comes 55 ms after the one before.
  ASSERT_EQ(waves.steps.size(), 5u);
  EXPECT_EQ(waves.steps[2].atMs, 0) << "the first wave's changes together";
  EXPECT_EQ(waves.steps[3].atMs, 55);
  EXPECT_EQ(waves.steps[4].atMs, 110) << "the clamp's cut after the last wave";
  EXPECT_EQ(waves.totalMs, 110) << "no pause after the clamp";
  EXPECT_EQ(waves.steps.back().square, (Square{3, 1})) << "squares left full are not drawn anew";
}

class AnimationTest : public WindowTest {
 protected:
  // Converts to one format because QImage's comparison also looks at the format, and the empty
  // square is stored with a palette while the chips are not.
  QImage PictureAt(int c, int r) {
    return window->Panel1->FieldImage(c, r)->Picture().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(AnimationTest, MarkIsDrawnOnItsSquareOnlyAndTheChipReplacesIt) {
  StartTwoPlayerGame();
  const QImage before = PictureAt(4, 4);
  const QImage neighbour = PictureAt(5, 4);
  window->SetDelayScale(1);
  ClickSquare(4, 4);
  ASSERT_TRUE(window->Animating());
  // Lands about halfway through the 250 ms of mark frames. From 295 ms on the chip's picture would
  // be there instead, and the checks below would no longer be looking at the mark.
  QTest::qWait(150);
  const QImage marked = PictureAt(4, 4);
  EXPECT_NE(marked, before);
  EXPECT_EQ(marked.pixel(0, 0), before.pixel(0, 0)) << "the corner lies outside every frame";
  EXPECT_NE(marked.pixel(19, 19), before.pixel(19, 19));
  EXPECT_EQ(PictureAt(5, 4), neighbour);
  ASSERT_TRUE(WaitForTheTurn(*window));
  EXPECT_EQ(PictureAt(4, 4), PictureAt(1, 1)) << "the chip's picture replaced the marks: one red chip";
}

TEST_F(AnimationTest, MarksGoOnACopyOfThePicture) {
  SetUpPosition([&](GameState& s) { s.Position.Field.at(3, 3) = {2, 3}; });
  window->ShowPosition();
  const QImage before = PictureAt(3, 3);
  // Flips just the two lowest bits of red, a change too small to see but enough for the exact
  // comparison.
  window->Panel1->FieldImage(3, 3)->XorSquare(10, TFieldPanel::kPictureSize - 10, qRgb(3, 0, 0));
  EXPECT_NE(PictureAt(3, 3), before);
  window->Panel1->FieldImage(3, 3)->SetPicture(PictureName({2, 3}));
  EXPECT_EQ(PictureAt(3, 3), before) << "the marks went on a copy, not on the stored picture";
}

// Real time: the mark and the waves of a chain reaction keep their pace, as
// a person sees it.
TEST_F(WindowTest, MoveKeepsTheGamesPace) {
  StartTwoPlayerGame();
  window->SetDelayScale(1);
  // (1,1) explodes into (2,1) and (1,2); (2,1) is full too: two waves.
  SetUpPosition([&](GameState& s) {
    s.Position.Field.at(1, 1) = {1, 3};
    s.Position.Field.at(2, 1) = {1, 3};
  });
  QElapsedTimer clock;
  clock.start();
  ClickSquare(1, 1);
  EXPECT_TRUE(window->Animating()) << "the click returns at once; the turn is shown on a timer";
  ASSERT_TRUE(WaitForTheTurn(*window));
  const qint64 elapsed = clock.elapsed();
  // The mark and its pause take 250 + 45 ms, then each of the two waves 55, so a turn shown in
  // under 405 ms has skipped something.
  EXPECT_GE(elapsed, 295 + 2 * 55);
  EXPECT_LT(elapsed, 20'000) << "generous: a loaded machine may be slow, never this slow";
  EXPECT_EQ(state().Position.CurrentPlayer, 2) << "the turn passed once it was shown";
}

TEST_F(WindowTest, SettingsOpenedDuringAMoveDoNotHoldItUp) {
  StartTwoPlayerGame();
  window->SetDelayScale(1);
  ClickSquare(5, 3);
  ASSERT_TRUE(window->Animating());
  bool endedBeneath = false;
  ModalAnswerer answer([&](QWidget* modal) {
    QElapsedTimer clock;
    // Waiting here, inside the dialog's handler, keeps events going while the dialog is open. The
    // time limit turns a stalled move into a failed check instead of an endless loop.
    clock.start();
    while (window->Animating() && clock.elapsed() < 20'000) QTest::qWait(5);
    // Recorded before the dialog closes: afterwards the turn could end anyway, and the test would
    // no longer show that it ended beneath the dialog.
    endedBeneath = !window->Animating() && state().Position.CurrentPlayer == 2;
    modal->close();
  });
  window->N15->trigger();
  answer.Settle();
  EXPECT_EQ(answer.seen.size(), 1u);
  EXPECT_TRUE(endedBeneath) << "the move went on and ended while the dialog was open";
}

TEST_F(WindowTest, InfoPanelShowsNumbersAndTheMoversColour) {
  StartTwoPlayerGame(QStringLiteral("Аня"), QStringLiteral("Борис"));
  SetUpPosition([&](GameState& s) {
    s.Position.Score[1] = -15;
    // The largest 16-bit value; taken as a signed number it would be shown as -1.
    s.Position.MoveNumber = 65535;
    s.Progress.SetContinues(3);
  });
  info().ShowCounters(state());
  info().ShowContinues(state());
  EXPECT_EQ(info().ScoreLabel[1]->text(), QStringLiteral("-15"));
  EXPECT_EQ(info().MoveNumberLabel->text(), QStringLiteral("65535"));
  EXPECT_EQ(info().ContinuesLabel->text(), QStringLiteral("3"));

  // With the setting off the name is black for both players. The loop ends on player 2, whose name
  // the checks after it rely on.
  window->Settings().ColoredPlayers = 0;
  for (const Player p : {Player{1}, Player{2}}) {
    window->ShowCurrentPlayer(p);
    EXPECT_EQ(info().CurrentPlayerLabel->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  }
  EXPECT_EQ(info().CurrentPlayerLabel->text(), QStringLiteral("Борис"));
  info().SetPlayerName(2, QStringLiteral("Вера"));
  EXPECT_EQ(info().CurrentPlayerLabel->text(), QStringLiteral("Борис")) << "copied at the time of the call";
}

TEST_F(WindowTest, NamesDialogKeepsTenCharactersAndTheLastNames) {
  // Held by pointer so that it can be dropped before the next answerers are made; this handler
  // accepts nothing but the names dialog.
  auto answer = std::make_unique<ModalAnswerer>([](QWidget* modal) {
    auto* dialog = dynamic_cast<TInput2Names*>(modal);
    ASSERT_NE(dialog, nullptr);
    // Widened for its caption, the layout in the middle.
    EXPECT_EQ(dialog->height(), 122);
    ASSERT_GE(dialog->width(), 225);
    // The layout is designed for a width of 225 and moves right by half of any extra width. A
    // dialog 265 wide would give a shift of 20 and put both edit fields at x = 92.
    const int shift = (dialog->width() - 225) / 2;
    EXPECT_EQ(dialog->Edit1->geometry(), QRect(72 + shift, 16, 137, 21));
    EXPECT_EQ(dialog->Edit2->geometry(), QRect(72 + shift, 56, 137, 21));
    EXPECT_EQ(dialog->Button1->geometry(), QRect(136 + shift, 88, 75, 25));
    EXPECT_TRUE(dialog->Button1->isDefault());
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("Игрок 1"));
    EXPECT_EQ(dialog->Edit2->text(), QStringLiteral("Игрок 2"));
    dialog->Edit1->clear();
    QTest::keyClicks(dialog->Edit1, QStringLiteral("Alexander the Great"));
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("Alexander ")) << "typing stops at ten";
    // Text set by the program is cut at ten as well: nine letters and the space remain, and the
    // label below shows that space too.
    dialog->Edit1->setText(QStringLiteral("Александр Великий"));
    dialog->Edit2->clear();
    dialog->Button1->click();
  });
  window->N9->trigger();
  answer->Settle();
  ASSERT_EQ(answer->seen.size(), 1u);
  EXPECT_EQ(answer->seen[0].caption, QStringLiteral("Введите имена игроков"));
  answer.reset();
  EXPECT_EQ(info().PlayerNameLabel[1]->text(), QStringLiteral("Александр "));
  EXPECT_EQ(info().PlayerNameLabel[2]->text(), QString()) << "an emptied field gives an empty name";

  // With the game over no question comes first: the dialog offers the names
  // typed last, and cancelling it starts nothing.
  SetUpPosition([&](GameState& s) { s.Position.Field.at(8, 6) = {1, 3}; });
  {
    // Kept in a block of its own so that this answerer is gone before the one that cancels the
    // names dialog is made.
    ModalAnswerer winner(Press(QMessageBox::Ok));
    ClickSquare(8, 6);
    winner.Settle();
    ASSERT_EQ(winner.seen.size(), 1u);
  }
  ASSERT_FALSE(window->Game().GameActive());
  ModalAnswerer cancel([](QWidget* modal) {
    auto* dialog = dynamic_cast<TInput2Names*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("Александр "));
    dialog->reject();
  });
  const TField before = state().Position.Field;
  // New game repeats the kind last chosen, here the game for two, so it leads to the names dialog
  // again.
  window->N3->trigger();
  cancel.Settle();
  ASSERT_EQ(cancel.seen.size(), 1u);
  EXPECT_FALSE(window->Game().GameActive());
  EXPECT_EQ(state().Position.Field, before);
  EXPECT_TRUE(window->N9->isChecked());
  EXPECT_EQ(info().PlayerNameLabel[1]->text(), QStringLiteral("Александр "));
}

TEST_F(WindowTest, CancelledNamesLeaveTheRunningGame) {
  StartTwoPlayerGame();
  ClickSquare(5, 3);
  ModalAnswerer answer([](QWidget* modal) {
    // One handler serves both dialogs in turn. Saying yes to the question must not end the game by
    // itself, since the names can still be cancelled.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->button(QMessageBox::Yes)->click();
    } else {
      modal->close();  // the close box
    }
  });
  window->N9->trigger();
  answer.Settle();
  ASSERT_EQ(answer.seen.size(), 2u) << "the question, then the names";
  EXPECT_TRUE(window->Game().GameActive());
  EXPECT_EQ(state().Position.Field.at(5, 3), (TCell{1, 1}));
  EXPECT_EQ(state().Position.CurrentPlayer, 2);
}

TEST(CenterForm, CentresOnTheMainWindowOrDropsBelowItsTop) {
  // Half of the spare space goes before the dialog: (550 - 225) / 2 is 162 and (300 - 150) / 2 is
  // 75.
  EXPECT_EQ(CenteredTopLeft(QRect(100, 100, 550, 300), QSize(225, 150)), QPoint(100 + 162, 100 + 75));
  EXPECT_EQ(CenteredTopLeft(QRect(100, 100, 550, 300), QSize(226, 151)), QPoint(100 + 162, 100 + 74));
  EXPECT_EQ(CenteredTopLeft(QRect(0, 50, 300, 200), QSize(400, 180)), QPoint(-50, 60)) << "top 60 is not below 50 + 10";
  // Centring gives 50 + (200 - 182) / 2 = 59, just above the limit of 60, so the top becomes 70.
  // The case before it lands on 60 exactly and stays.
  EXPECT_EQ(CenteredTopLeft(QRect(0, 50, 300, 200), QSize(400, 182)), QPoint(-50, 70))
      << "a top below main.top + 10 becomes main.top + 20";
  // Here (100 - 103) / 2 is -1, where rounding down would give -2. The top of 20 comes from plain
  // centring, (100 - 60) / 2, not from the limit.
  EXPECT_EQ(CenteredTopLeft(QRect(0, 0, 100, 100), QSize(103, 60)), QPoint(-1, 20)) << "halving truncates toward zero";
}

}  // namespace
}  // namespace bramblox::testing
