#include "rules_form.h"

#include <QPlainTextEdit>
#include <QStringList>

#include "app_font.h"
#include "center_form.h"

namespace bramblox {

namespace {

// Spaces line the text up as it was typed for this window, and one word
// ("появляютcя") has a Latin c, as the window has always shown it: keep both.
const char* const kRulesLines[TRulesForm::kLineCount] = {
    "           \"КЛАССИЧЕСКИЕ\" ПРАВИЛА ИГРЫ",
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

QString RulesText() {
  QStringList lines;
  for (const char* line : kRulesLines) lines.append(QString::fromUtf8(line));
  return lines.join(QChar(u'\n'));
}

}  // namespace

TRulesForm::TRulesForm(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("RulesForm"));
  setWindowTitle(QStringLiteral("Правила игры"));
  setFixedSize(376, 320);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(0, 0, 377, 321);
  Memo1->setFont(SerifFont(12));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText(RulesText());
}

void TRulesForm::ShowRules() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  if (const QWidget* main = parentWidget()) CenterForm(*this, *main);
  show();
}

}  // namespace bramblox
