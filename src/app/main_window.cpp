#include "main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <chrono>
#include <cmath>

#include "app_font.h"
#include "app_texts.h"
#include "center_form.h"
#include "core/rules/field_click.h"
#include "core/game/game_modes.h"
#include "core/game/moves.h"
#include "info_panel.h"
#include "input2_names.h"
#include "message_boxes.h"

namespace bramblox {

namespace {

constexpr int kClientWidth = 550;
constexpr int kClientHeight = 273;
constexpr int kAnimationStepMs = 5;
constexpr int kAnimationEndMs = 45;

// A line along the top of the client area, raised: light above dark.
class TTopLineBevel : public QWidget {
 public:
  explicit TTopLineBevel(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Bevel1")); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 1, width() - 1, 1);
  }
};

QAction* AddItem(QMenu* menu, const char* objectName, const QString& caption, bool enabled) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setEnabled(enabled);
  return action;
}

}  // namespace

TForm1::TForm1() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kApplicationTitle);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(AppFont());

  state_.Random.seed(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay()));
  state_.display = this;

  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  Panel1 = new TFieldPanel(client);
  Panel1->setGeometry(10, 15, 365, 245);
  Panel1->onMouseUp = [this](int x, int y) { Panel1MouseUp(x, y); };
  Bevel1 = new TTopLineBevel(client);
  Bevel1->setGeometry(0, 0, kClientWidth, 5);
  InfoPanel = new TInfoPanel(client, QRect(2 * Panel1->x() + Panel1->width() + 1, 11, 153, 253));
  ClickBounds = Panel1->ClickBounds();

  CreateMenu();
  Input2Names = new TInput2Names(this);

  RefreshAll();
  state_.GameActive = 0;
  state_.Indicate1 = state_.Indicate2 = state_.ColoredPlayers = 1;
  state_.VsComputer = 1;
  state_.DemoRunning = 0;
  state_.NetworkGame = 0;

  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - frameGeometry().center() + pos());
  }
}

TForm1::~TForm1() { state_.display = nullptr; }

void TForm1::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  N1 = MainMenu1->addMenu(QStringLiteral("&Игра"));
  N1->setObjectName(QStringLiteral("N1"));
  N3 = AddItem(N1, "N3", QStringLiteral("&Новая"), true);
  N3->setShortcut(QKeySequence(Qt::Key_F2));
  N1->addSeparator()->setObjectName(QStringLiteral("N4"));
  N8 = AddItem(N1, "N8", QStringLiteral("&Одиночная игра"), false);
  N9 = AddItem(N1, "N9", QStringLiteral("Игра в&двоем"), true);
  N10 = AddItem(N1, "N10", QStringLiteral("Вдвоем (&сетевая)"), false);
  for (QAction* mode : {N8, N9, N10}) mode->setCheckable(true);
  N1->addSeparator()->setObjectName(QStringLiteral("N14"));
  N15 = AddItem(N1, "N15", QStringLiteral("&Параметры"), false);
  N1->addSeparator()->setObjectName(QStringLiteral("N12"));
  N13 = AddItem(N1, "N13", QStringLiteral("Демо"), false);
  N1->addSeparator()->setObjectName(QStringLiteral("N11"));
  N7 = AddItem(N1, "N7", QStringLiteral("&Рекорды"), false);
  N7->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
  N1->addSeparator()->setObjectName(QStringLiteral("N6"));
  N5 = AddItem(N1, "N5", QStringLiteral("В&ыход"), true);
  N5->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));

  N2 = MainMenu1->addMenu(QStringLiteral("&Помощь"));
  N2->setObjectName(QStringLiteral("N2"));
  N17 = AddItem(N2, "N17", QStringLiteral("&Правила игры"), false);
  N17->setShortcut(QKeySequence(Qt::Key_F1));
  N2->addSeparator()->setObjectName(QStringLiteral("N16"));
  About1 = AddItem(N2, "About1", QStringLiteral("&About"), false);

  ShowModeMarks();
  connect(N3, &QAction::triggered, this, [this] { N3Click(); });
  connect(N9, &QAction::triggered, this, [this] { N9Click(); });
  connect(N5, &QAction::triggered, this, [this] { N5Click(); });
}

void TForm1::ShowModeMarks() {
  N8->setChecked(checkedMode_ == PlayMode::Single);
  N9->setChecked(checkedMode_ == PlayMode::TwoPlayers);
  N10->setChecked(checkedMode_ == PlayMode::Network);
}

// Display

void TForm1::RefreshCell(int column, int row) {
  Panel1->FieldImage(column, row)->SetPicture(FieldPictures.Picture(PictureName(state_.Field.at(column, row))));
}

void TForm1::RefreshAll() {
  ShowCurrentPlayer(1);
  ShowCounters();
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) RefreshCell(c, r);
  }
  InfoPanel->ShowGameNumber(state_);
  ShowContinues();
}

void TForm1::AnimateMove(int column, int row, Player player) {
  if (!(player == 1 ? state_.Indicate1 : state_.Indicate2)) return;
  TSquareImage* square = Panel1->FieldImage(column, row);
  for (int n = 18; n >= 0; n -= 2) {
    for (int k = 1; k <= 5; ++k) {
      const int d = n + k;
      const int e = TFieldPanel::kPictureSize - d;
      {
        QPainter painter(&square->DrawablePicture());
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QColor(k, 0, 0));
        painter.setBrush(Qt::white);
        const QPoint corners[4] = {{d, d}, {e, d}, {e, e}, {d, e}};
        painter.drawPolygon(corners, 4);
      }
      square->update();
      Delay(kAnimationStepMs);
    }
  }
  Delay(kAnimationEndMs);
}

void TForm1::ShowCounters() { InfoPanel->ShowCounters(state_); }

void TForm1::ShowContinues() { InfoPanel->ShowContinues(state_); }

void TForm1::ShowCurrentPlayer(Player player) { InfoPanel->ShowCurrentPlayer(player, state_.ColoredPlayers != 0); }

void TForm1::AnnounceWinner(Player player) {
  ShowPlainMessage(this, QStringLiteral("Игра окончена!\r\nПобедитель: ") + InfoPanel->PlayerName(player));
}

void TForm1::Delay(int milliseconds) {
  if (milliseconds <= 0) return;
  // Window messages are handled until the deadline; the loop sleeps between
  // them. A timer that fires a little early only starts another round.
  const auto wait = std::chrono::nanoseconds(std::llround(milliseconds * delayScale_ * 1e6));
  const QDeadlineTimer deadline(wait, Qt::PreciseTimer);
  QEventLoop loop;
  do {
    const qint64 leftMs = (deadline.remainingTimeNSecs() + 999'999) / 1'000'000;
    QTimer::singleShot(static_cast<int>(leftMs), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  } while (!deadline.hasExpired());
}

// GameWindow

void TForm1::SetFieldEnabled(bool enabled) { Panel1->setEnabled(enabled); }

void TForm1::CheckMode(PlayMode mode) {
  checkedMode_ = mode;
  ShowModeMarks();
}

bool TForm1::AskTwoPlayerNames() {
  CenterForm(*Input2Names, *this);
  if (Input2Names->exec() != QDialog::Accepted) return false;
  InfoPanel->SetPlayerName(1, Input2Names->Edit1->text());
  InfoPanel->SetPlayerName(2, Input2Names->Edit2->text());
  return true;
}

bool TForm1::AskYesNo(std::string_view caption, std::string_view text) {
  return bramblox::AskYesNo(this, FromUtf8(caption), FromUtf8(text));
}

// Clicks and commands

void TForm1::Panel1MouseUp(int x, int y) {
  const std::optional<Square> square = ClickedSquare(state_, ClickBounds, x, y);
  // Only a game of two people takes its moves from clicks in this window.
  if (!square || state_.VsComputer) return;
  BeginMoveShown();
  TwoPlayerMove(state_, *this, square->Column, square->Row);
  EndMoveShown();
}

void TForm1::BeginMoveShown() {
  moveShown_ = true;
  for (QAction* command : {N3, N9}) command->setEnabled(false);
}

void TForm1::EndMoveShown() {
  moveShown_ = false;
  for (QAction* command : {N3, N9}) command->setEnabled(true);
  if (exitDeferred_) {
    exitDeferred_ = false;
    N5Click();
  }
}

void TForm1::N3Click() { bramblox::N3Click(state_, *this); }

void TForm1::N9Click() {
  ShowModeMarks();  // the menu ticked the item itself; the game moves the marks
  if (ConfirmAbort(state_, *this)) StartDowble(state_, *this);
}

void TForm1::N5Click() {
  if (moveShown_) {
    exitDeferred_ = true;
    return;
  }
  if (!ConfirmAbort(state_, *this)) return;
  exitConfirmed_ = true;
  close();
  QCoreApplication::quit();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (moveShown_) {
    exitDeferred_ = true;
    event->ignore();
    return;
  }
  if (exitConfirmed_ || ConfirmAbort(state_, *this)) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace bramblox
