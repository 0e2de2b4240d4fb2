/*
 * Checks the rules window's text, look and placement, and the about box's contents and position.
 * The RulesWindow fixture holds a stand-alone main widget with the rules form as its child, and
 * ShowRules is called on it while hidden, open, minimised and closed in turn. The about box is
 * modal, so it is examined from inside the answerer's callback and through the list of boxes seen.
 * Positions are compared with a small tolerance, because frames and rounding shift them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include "app/about_box.h"
#include "app/center_form.h"
#include "app/rules_form.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

// The rules as the window must show them, line for line.
const char* const kExpectedRules[] = {"           \"КЛАССИЧЕСКИЕ\" ПРАВИЛА ИГРЫ",
                                      "",
                                      "  Игровое поле представляет собой прямоугольник",
                                      "размером 9*6 клеток. Игроки ходят по очереди на",
                                      "произвольные  клетки  поля, не  занятые фишками",
                                      "противника. На одну клетку можно ставить до 4-х",
                                      "фишек.  Когда число фишек в  клетке равно 4, то",
                                      "клетка \"взрывается\"  - 4 фишки рассыпаются на 4",
                                      "клетки, прилегающие  вплотную  к \"взорвавшейся\"",
                                      "клетке. Если в данных клетках содержались фишки",
                                      "противника,   то   они   переходят   к  игроку,",
                                      "сделавшему  \"взрыв\". Если  до взрыва  на",
                                      "каких-нибудь из  данных клеток находилось 3",
                                      "фишки, то после    него    эти   клетки    также",
                                      "начнут \"взрываться\".  Победившим  считается  тот,",
                                      "кто одним из  своих ходов полностью устранит с",
                                      "поля фишки противника.",
                                      "",
                                      "                        ПОЯСНЕНИЯ К ИГРЕ",
                                      "",
                                      "  Одна фишка  изображается маленьким шариком, 2",
                                      "фишки изображаются шариком среднего диаметра,",
                                      "а 3 фишки - самым большим шаром.",
                                      "  Фишки первого  игрока красного цвета, а фишки",
                                      "второго - синего.",
                                      "  Ход  можно осуществить  либо с  помощью мыши,",
                                      "либо с  помощью клавиатуры. Чтобы сделать ход с",
                                      "помощью мыши,  необходимо  подвести её курсор к",
                                      "клетке  на  поле,  а  затем  щёлкнуть  любой её",
                                      "кнопкой.  При  использовании  клавиатуры курсор",
                                      "перемещается  управляющими клавишами,  а",
                                      "вместо кнопки мыши используется клавиша пробел.",
                                      "",
                                      "                 ПОЛНЫЕ ПРАВИЛА ТУРНИРА",
                                      "",
                                      "                                     - Игра 1 -",
                                      "  Оба игрока играют по классическим правилам.",
                                      "",
                                      "                                     - Игра 2 -",
                                      "  Человек   играет   по   обычным   правилам, а",
                                      "компьютер  может  \"взрывать через стенки\", т.е.",
                                      "если  взрывается  фишка  противника, стоящая на",
                                      "границе  игрового  поля,  то \"осколки\", которые",
                                      "рассыпаются   за   границы  экрана,  никуда  не",
                                      "исчезают,   а   появляютcя   с  противоположной",
                                      "стороны поля согласно правилам взрыва.",
                                      "",
                                      "                                     - Игра 3 -",
                                      "  Человек  не может ставить свои фишки на краях",
                                      "игрового поля.",
                                      "",
                                      "                                     - Игра 4 -",
                                      "  Человек не может ставить фишки на краях поля, а",
                                      "компьютер может \"взрывать через стенки\".",
                                      "",
                                      "                                     - Игра 5 -",
                                      "  Человек не может ставить фишки на краях поля, а",
                                      "компьютер  может  \"взрывать  через  стенки\".",
                                      "Причём   компьютер  может  взрывать  только  по",
                                      "диагонали.",
                                      "",
                                      "                                     - Игра 6 -",
                                      "  Человек   может  \"взрывать  через  стенки\", а",
                                      "компьютер ходит по 2 раза подряд.",
                                      "",
                                      "                                     - Игра 7 -",
                                      "  И  человек, и компьютер могут \"взрывать через",
                                      "стенки\". Компьютер ходит дважды за раз."};

// Needs no game window: a plain widget of known place and size stands for the main one.
class RulesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    main.setGeometry(120, 90, 550, 292);
    main.show();
  }
  // Before the window's first showing its frame is not known yet, so it may
  // lie off the centre by that much.
  bool Centred() const {
    // Works out where the form should be from both frames as they are now, so it follows the main
    // widget when that moves.
    const QPoint centred = CenteredTopLeft(main.frameGeometry(), rules.frameGeometry().size());
    // The allowance is the height of the main widget's title bar and borders: a frame 320 high
    // around the 292 of content allows 28 pixels, across and down added together.
    return (rules.pos() - centred).manhattanLength() <= main.frameGeometry().height() - main.height();
  }

  // Must be declared before the form, which takes its address. Members are destroyed in reverse,
  // so the form also goes first; otherwise the parent would try to delete a child that is not on
  // the heap.
  QWidget main;
  TRulesForm rules{&main};
};

TEST_F(RulesWindow, HoldsTheRulesCharacterForCharacter) {
  // Split at line feeds with empty parts kept, so the blank lines of the rules count as lines too.
  const QStringList lines = rules.Memo1->toPlainText().split(QChar(u'\n'));
  // Stops on a different count, since the loop indexes both the window's lines and the expected
  // ones up to 68.
  ASSERT_EQ(lines.size(), 68);
  for (int i = 0; i < 68; ++i) EXPECT_EQ(lines[i], QString::fromUtf8(kExpectedRules[i])) << "line " << i + 1;
  // Index 44 is the 45th line. One letter of its "появляютcя" is a Latin c that looks just like
  // the Cyrillic one, so retyping the word in either place breaks the match.
  EXPECT_EQ(lines[44].count(QChar(u'c')), 1) << "the Latin c of line 45";

  EXPECT_EQ(rules.windowTitle(), QStringLiteral("Правила игры"));
  EXPECT_EQ(rules.size(), QSize(376, 320));
  // One pixel wider and higher than the window, so the text box reaches past its right and bottom
  // edges.
  EXPECT_EQ(rules.Memo1->geometry(), QRect(0, 0, 377, 321));
  EXPECT_TRUE(rules.Memo1->isReadOnly());
  EXPECT_EQ(rules.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The family is that of the font really found, while the size below is the one asked for.
  EXPECT_EQ(QFontInfo(rules.Memo1->font()).family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(rules.Memo1->font().pointSize(), 12);
  EXPECT_TRUE(rules.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(rules.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(RulesWindow, HelpOpensItOnceBesideTheGame) {
  // Building the form must not show it; that is left to ShowRules.
  EXPECT_FALSE(rules.isVisible());
  rules.ShowRules();
  EXPECT_TRUE(rules.isVisible());
  EXPECT_FALSE(rules.isModal());
  // With no modal widget active, the game can be played while the rules are open.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(Centred());

  // Open: brought back where the player left it, restored if minimised.
  rules.move(10, 10);
  // Minimised after being moved to a spot far from the centre, so both a form left minimised and
  // one wrongly centred again would be noticed.
  rules.setWindowState(Qt::WindowMinimized);
  rules.ShowRules();
  EXPECT_TRUE(rules.isVisible());
  EXPECT_FALSE(rules.windowState() & Qt::WindowMinimized);
  // Showing an open form clears its minimised state but leaves its place alone.
  EXPECT_EQ(rules.pos(), QPoint(10, 10));

  // Closed: centred on the main window again.
  rules.close();
  // From (120, 90) this shifts the centre by 80 and 60, 140 pixels in all, far more than a usual
  // title bar, so a form put back at its old centre would fail.
  main.move(200, 150);
  rules.ShowRules();
  EXPECT_TRUE(rules.isVisible());
  EXPECT_TRUE(Centred());
}

TEST(About, IsAPlainBoxCentredOnTheScreen) {
  // Filled in the callback, while the box is on the screen; after the answer there is no box left
  // to measure.
  QRect shown;
  ModalAnswerer answer([&](QWidget* modal) {
    shown = modal->frameGeometry();
    // Press makes a policy, which is called at once with this box. It comes after the measuring
    // because it closes the box.
    Press(QMessageBox::Ok)(modal);
  });
  ShowAbout();
  // Lets the answering finish before the list of seen boxes is read.
  answer.Settle();
  // Stops if there was not exactly one box, as the checks below read the first.
  ASSERT_EQ(answer.seen.size(), 1u);
  EXPECT_EQ(answer.seen[0].caption, QStringLiteral("Bramblox"));
  // The line break is a carriage return and a line feed, and both must be in the text.
  EXPECT_EQ(answer.seen[0].text, QStringLiteral("Bramblox 4 wIn32\r\nv.0.11.0"));
  EXPECT_EQ(answer.seen[0].buttons, 1);
  EXPECT_FALSE(answer.seen[0].hasIcon);
  // The available area leaves out what the desktop keeps for its panels, so this centre may differ
  // from that of the full screen.
  const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // Halving an odd width or height loses half a pixel, so each axis may be off by one and the two
  // together by 2.
  EXPECT_LE((shown.center() - screenCentre).manhattanLength(), 2) << "at " << shown.x() << "," << shown.y();
}

}  // namespace
}  // namespace bramblox::testing
