/*
 * Shows the rules of the game and the tournament in a fixed-size text window beside the main one.
 * The constructor fills the memo once from RulesText, the translated form of the one long string
 * constant, so a translator has to be installed before the window is made. Closing the window only
 * hides it, with its text kept, and ShowRules brings the same object back whether it is hidden,
 * minimised or behind another window.
 */
#include "rules_form.h"

#include <QPlainTextEdit>

#include "app_font.h"
#include "app_texts.h"
#include "center_form.h"

namespace bramblox {

namespace {

// Spaces line the text up as it was typed for this window, and one word
// ("появляютcя") has a Latin c, as the window has always shown it: keep both.
const char* const kRulesText = QT_TRANSLATE_NOOP("Bramblox",
                                                 "           \"КЛАССИЧЕСКИЕ\" ПРАВИЛА ИГРЫ\n"
                                                 "\n"
                                                 "  Игровое поле представляет собой прямоугольник\n"
                                                 "размером 9*6 клеток. Игроки ходят по очереди на\n"
                                                 "произвольные  клетки  поля, не  занятые фишками\n"
                                                 "противника. На одну клетку можно ставить до 4-х\n"
                                                 "фишек.  Когда число фишек в  клетке равно 4, то\n"
                                                 "клетка \"взрывается\"  - 4 фишки рассыпаются на 4\n"
                                                 "клетки, прилегающие  вплотную  к \"взорвавшейся\"\n"
                                                 "клетке. Если в данных клетках содержались фишки\n"
                                                 "противника,   то   они   переходят   к  игроку,\n"
                                                 "сделавшему  \"взрыв\". Если  до взрыва  на\n"
                                                 "каких-нибудь из  данных клеток находилось 3\n"
                                                 "фишки, то после    него    эти   клетки    также\n"
                                                 "начнут \"взрываться\".  Победившим  считается  тот,\n"
                                                 "кто одним из  своих ходов полностью устранит с\n"
                                                 "поля фишки противника.\n"
                                                 "\n"
                                                 "                        ПОЯСНЕНИЯ К ИГРЕ\n"
                                                 "\n"
                                                 "  Одна фишка  изображается маленьким шариком, 2\n"
                                                 "фишки изображаются шариком среднего диаметра,\n"
                                                 "а 3 фишки - самым большим шаром.\n"
                                                 "  Фишки первого  игрока красного цвета, а фишки\n"
                                                 "второго - синего.\n"
                                                 "  Ход  можно осуществить  либо с  помощью мыши,\n"
                                                 "либо с  помощью клавиатуры. Чтобы сделать ход с\n"
                                                 "помощью мыши,  необходимо  подвести её курсор к\n"
                                                 "клетке  на  поле,  а  затем  щёлкнуть  любой её\n"
                                                 "кнопкой.  При  использовании  клавиатуры курсор\n"
                                                 "перемещается  управляющими клавишами,  а\n"
                                                 "вместо кнопки мыши используется клавиша пробел.\n"
                                                 "\n"
                                                 "                 ПОЛНЫЕ ПРАВИЛА ТУРНИРА\n"
                                                 "\n"
                                                 "                                     - Игра 1 -\n"
                                                 "  Оба игрока играют по классическим правилам.\n"
                                                 "\n"
                                                 "                                     - Игра 2 -\n"
                                                 "  Человек   играет   по   обычным   правилам, а\n"
                                                 "компьютер  может  \"взрывать через стенки\", т.е.\n"
                                                 "если  взрывается  фишка  противника, стоящая на\n"
                                                 "границе  игрового  поля,  то \"осколки\", которые\n"
                                                 "рассыпаются   за   границы  экрана,  никуда  не\n"
                                                 "исчезают,   а   появляютcя   с  противоположной\n"
                                                 "стороны поля согласно правилам взрыва.\n"
                                                 "\n"
                                                 "                                     - Игра 3 -\n"
                                                 "  Человек  не может ставить свои фишки на краях\n"
                                                 "игрового поля.\n"
                                                 "\n"
                                                 "                                     - Игра 4 -\n"
                                                 "  Человек не может ставить фишки на краях поля, а\n"
                                                 "компьютер может \"взрывать через стенки\".\n"
                                                 "\n"
                                                 "                                     - Игра 5 -\n"
                                                 "  Человек не может ставить фишки на краях поля, а\n"
                                                 "компьютер  может  \"взрывать  через  стенки\".\n"
                                                 "Причём   компьютер  может  взрывать  только  по\n"
                                                 "диагонали.\n"
                                                 "\n"
                                                 "                                     - Игра 6 -\n"
                                                 "  Человек   может  \"взрывать  через  стенки\", а\n"
                                                 "компьютер ходит по 2 раза подряд.\n"
                                                 "\n"
                                                 "                                     - Игра 7 -\n"
                                                 "  И  человек, и компьютер могут \"взрывать через\n"
                                                 "стенки\". Компьютер ходит дважды за раз.");

// The macro above only marks the text for the translation tools and leaves a pointer to the
// Russian, so the lookup is made here, at run time. The Russian has 67 line breaks and none after
// its last line, which makes 68 lines, the number in kLineCount; adding or removing a line means
// changing that constant as well.
QString RulesText() { return Text::tr(kRulesText); }

}  // namespace

// Qt::Window makes this a window of its own although it has a parent; without it the form would be
// drawn inside the main window. The parent still owns and deletes it. CustomizeWindowHint turns
// off the default title bar, so just the parts listed appear: there is no maximise button, which
// suits a window of fixed size.
TRulesForm::TRulesForm(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("RulesForm"));
  setWindowTitle(Text::tr("Правила игры"));
  // The size never changes, so the memo is placed by fixed coordinates and needs no layout. If the
  // window is made resizable, the memo will not follow it.
  setFixedSize(376, 320);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  // One pixel wider and taller than the window, so the memo's last column and row fall outside and
  // are clipped.
  Memo1->setGeometry(0, 0, 377, 321);
  // The headings are centred with spaces, so another font or size shifts them and may change where
  // lines wrap.
  Memo1->setFont(SerifFont(12));
  // The text cannot be edited, but it can still be selected and copied.
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // No sideways scrolling is needed: the memo keeps its default wrapping, so a line too wide for
  // it continues on the next row. The vertical bar is always there, so the width left for the text
  // does not change.
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText(RulesText());
}

void TRulesForm::ShowRules() {
  // Cleared first, because Qt counts a minimised window as visible: the branch below would
  // otherwise raise it while it stayed minimised. Only that one bit is removed and any other
  // window state is kept.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  // An open window is not centred again, so it stays where the player moved it.
  if (isVisible()) {
    raise();
    // Raising only changes the stacking order; activating also asks for the keyboard, so that the
    // keys scroll the rules at once.
    activateWindow();
    return;
  }
  // Placed before it is shown, so that it does not appear in one spot and jump to another. Without
  // a parent there is nothing to centre on, and the placing is left to the window system.
  if (const QWidget* main = parentWidget()) CenterForm(*this, *main);
  show();
}

}  // namespace bramblox
