#include "main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include "about_box.h"
#include "app_font.h"
#include "app_texts.h"
#include "background_thinker.h"
#include "center_form.h"
#include "connection_dialog.h"
#include "display_settings.h"
#include "field_cursor.h"
#include "free_game_dialog.h"
#include "free_game_settings.h"
#include "game_texts.h"
#include "info_panel.h"
#include "input2_names.h"
#include "message_boxes.h"
#include "net/dxplay.h"
#include "replay_menu.h"
#include "rules_form.h"
#include "settings_dialog.h"
#include "wait_form.h"

namespace bramblox {

namespace {

constexpr int kClientWidth = 550;
constexpr int kClientHeight = 273;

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

TForm1::TForm1(const std::filesystem::path& recordsDirectory) : hiscores_(recordsDirectory) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kApplicationTitle);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(AppFont());

  game_.EditPosition().Random.seed(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay()));
  animation_ = new TurnAnimation(this, *this);

  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  Panel1 = new TFieldPanel(client);
  Panel1->setGeometry(10, 15, 365, 245);
  FieldCursor = new TFieldCursor(Panel1);
  Panel1->onMouseUp = [this](int x, int y) { Panel1MouseUp(x, y); };
  setFocusPolicy(Qt::StrongFocus);
  Bevel1 = new TTopLineBevel(client);
  Bevel1->setGeometry(0, 0, kClientWidth, 5);
  InfoPanel = new TInfoPanel(client, QRect(2 * Panel1->x() + Panel1->width() + 1, 11, 153, 253));
  ClickBounds = Panel1->ClickBounds();

  CreateMenu();
  Input2Names = new TInput2Names(this);
  WaitForm = new TWaitForm(this);
  RulesForm = new TRulesForm(this);
  ConnectionDialog = new TConnectionDialog(this);
  DXPlay1 = new TDXPlay(this);
  peer_ = std::make_unique<TDXPlayPeer>(*DXPlay1, *ConnectionDialog);
  game_.AttachPeer(peer_.get());
  ConnectSessionEvents(*DXPlay1, game_);
  FreeGameDialog = new TFreeGameDialog(this);
  thinker_ = std::make_unique<BackgroundThinker>(game_);
  game_.AttachThinker(thinker_.get());

  ShowPosition();
  ReadSettings(settings_, this);
  Params = new TParams(this, settings_);

  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - frameGeometry().center() + pos());
  }
}

TForm1::~TForm1() {  // FormDestroy
  animation_->Stop();
  game_.AttachThinker(nullptr);
  thinker_.reset();
  if (DXPlay1->OpenFlag()) DXPlay1->CloseSession();
  game_.AttachPeer(nullptr);
  DXPlay1->OnAddPlayer = nullptr;
  DXPlay1->OnDeletePlayer = nullptr;
  DXPlay1->OnMessage = nullptr;
  WriteSettings(settings_);
}

void TForm1::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  N1 = MainMenu1->addMenu(Text::tr("&Игра"));
  N1->setObjectName(QStringLiteral("N1"));
  N3 = AddItem(N1, "N3", Text::tr("&Новая"), true);
  N3->setShortcut(QKeySequence(Qt::Key_F2));
  OpenGame = AddItem(N1, "OpenGame", Text::tr("Открыть игру…"), true);
  OpenGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  SaveGame = AddItem(N1, "SaveGame", Text::tr("Сохранить игру…"), false);
  SaveGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  // Offered where the game allows it (ShowControls): two people at one machine.
  UndoMove = AddItem(N1, "UndoMove", Text::tr("Отменить ход"), false);
  UndoMove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  RedoMove = AddItem(N1, "RedoMove", Text::tr("Вернуть ход"), false);
  RedoMove->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  Replay = std::make_unique<ReplayMenu>(*N1, game_);
  N1->addSeparator()->setObjectName(QStringLiteral("N4"));
  N8 = AddItem(N1, "N8", Text::tr("&Одиночная игра"), true);
  N9 = AddItem(N1, "N9", Text::tr("Игра в&двоем"), true);
  N10 = AddItem(N1, "N10", Text::tr("Вдвоем (&сетевая)"), true);
  PlayComputer = AddItem(N1, "PlayComputer", Text::tr("Игра против &компьютера…"), true);
  for (QAction* mode : {N8, N9, N10, PlayComputer}) mode->setCheckable(true);
  N1->addSeparator()->setObjectName(QStringLiteral("N14"));
  N15 = AddItem(N1, "N15", Text::tr("&Параметры"), true);
  N1->addSeparator()->setObjectName(QStringLiteral("N12"));
  N13 = AddItem(N1, "N13", Text::tr("Демо"), true);
  N1->addSeparator()->setObjectName(QStringLiteral("N11"));
  N7 = AddItem(N1, "N7", Text::tr("&Рекорды"), true);
  N7->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
  N1->addSeparator()->setObjectName(QStringLiteral("N6"));
  N5 = AddItem(N1, "N5", Text::tr("В&ыход"), true);
  N5->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));

  N2 = MainMenu1->addMenu(Text::tr("&Помощь"));
  N2->setObjectName(QStringLiteral("N2"));
  N17 = AddItem(N2, "N17", Text::tr("&Правила игры"), true);
  N17->setShortcut(QKeySequence(Qt::Key_F1));
  N2->addSeparator()->setObjectName(QStringLiteral("N16"));
  About1 = AddItem(N2, "About1", QStringLiteral("&About"), true);

  ShowModeMarks(game_.CheckedMode());
  connect(N3, &QAction::triggered, this, [this] { N3Click(); });
  connect(OpenGame, &QAction::triggered, this, [this] { OpenGameClick(); });
  connect(SaveGame, &QAction::triggered, this, [this] { SaveGameClick(); });
  connect(UndoMove, &QAction::triggered, this, [this] { game_.Undo(); });
  connect(RedoMove, &QAction::triggered, this, [this] { game_.Redo(); });
  connect(N8, &QAction::triggered, this, [this] { N8Click(); });
  connect(N9, &QAction::triggered, this, [this] { N9Click(); });
  connect(N10, &QAction::triggered, this, [this] { N10Click(); });
  connect(PlayComputer, &QAction::triggered, this, [this] { PlayComputerClick(); });
  connect(N13, &QAction::triggered, this, [this] { N13Click(); });
  connect(N15, &QAction::triggered, this, [this] { N15Click(); });
  connect(N7, &QAction::triggered, this, [this] { hiscoreDialogs_.ShowScores(); });
  connect(N17, &QAction::triggered, this, [this] { RulesForm->ShowRules(); });
  connect(About1, &QAction::triggered, this, [] { ShowAbout(); });
  connect(N5, &QAction::triggered, this, [this] { N5Click(); });
}

void TForm1::OpenGameClick() {
  const QString path = FileChooser.toOpen(this);
  if (!path.isEmpty()) OpenGameFile(this, game_, path);
}

void TForm1::SaveGameClick() {
  const QString path = FileChooser.toSave(this);
  if (!path.isEmpty()) SaveGameFile(this, game_, path);
}

void TForm1::N15Click() {
  // Modal, but the turn being shown goes on beneath it on its timer.
  CenterForm(*Params, *this);
  Params->exec();
}

void TForm1::PlayComputerClick() {
  ShowModeMarks(game_.CheckedMode());  // the item ticked itself; the game moves the marks
  CenterForm(*FreeGameDialog, *this);
  const std::optional<FreeGameSetup> setup = FreeGameDialog->Ask(ReadFreeGameSetup());
  if (!setup) return;
  WriteFreeGameSetup(*setup);
  game_.PlayAgainstComputer(*setup);
}

bool TForm1::Thinking() const { return thinker_->Busy(); }

void TForm1::Panel1MouseUp(int x, int y) {
  FieldCursor->hide();
  // During the demo any click on the field stops it, wherever it lands.
  if (game_.DemoRunning()) {
    game_.StopDemo();
    return;
  }
  if (const std::optional<Square> square = ClickedSquare(ClickBounds, x, y)) game_.ClickSquare(*square);
}

// Showing the game

void TForm1::RefreshCell(int column, int row) {
  Panel1->FieldImage(column, row)->SetPicture(PictureName(game_.State().Field.at(column, row)));
}

void TForm1::ShowPosition() {
  ShowCurrentPlayer(1);
  ShowCounters();
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) RefreshCell(c, r);
  }
  InfoPanel->ShowGameNumber(game_.State());
  ShowContinues();
}

bool TForm1::ShowTurn(const TurnRecord& turn) {
  TurnSchedule schedule = ScheduleTurn(turn, settings_);
  if (delayScale_ <= 0) {
    for (const AnimationStep& step : schedule.steps) Apply(step);
    ShowCounters();
    return false;
  }
  animation_->Play(std::move(schedule), delayScale_, [this] {
    ShowCounters();
    game_.AnimationEnded();
  });
  return true;
}

void TForm1::Apply(const AnimationStep& step) {
  switch (step.kind) {
    case AnimationStep::Kind::Mover:
      ShowCurrentPlayer(step.player);
      break;
    case AnimationStep::Kind::Mark: {
      const int d = step.markDepth;
      Panel1->FieldImage(step.square.Column, step.square.Row)
          ->XorSquare(d, TFieldPanel::kPictureSize - d, qRgb(step.markShade, 0, 0));
      break;
    }
    case AnimationStep::Kind::Cell:
      Panel1->FieldImage(step.square.Column, step.square.Row)->SetPicture(PictureName(step.cell));
      break;
  }
}

void TForm1::ShowCounters() { InfoPanel->ShowCounters(game_.State()); }

void TForm1::ShowContinues() { InfoPanel->ShowContinues(game_.State()); }

void TForm1::ShowCurrentPlayer(Player player) { InfoPanel->ShowCurrentPlayer(player, settings_.ColoredPlayers != 0); }

void TForm1::ShowModeMarks(PlayMode mode) {
  N8->setChecked(mode == PlayMode::Single);
  N9->setChecked(mode == PlayMode::TwoPlayers);
  N10->setChecked(mode == PlayMode::Network);
  PlayComputer->setChecked(mode == PlayMode::AgainstComputer);
}

void TForm1::ShowPlayerNames(const PlayerName& first, const PlayerName& second) {
  InfoPanel->SetPlayerName(1, PlayerNameText(first));
  InfoPanel->SetPlayerName(2, PlayerNameText(second));
}

void TForm1::ShowControls() {
  // While a turn is shown the commands that start a game are off; during the
  // demo they stay on, and stop it.
  Panel1->setEnabled(game_.FieldEnabled());
  const bool available = game_.StartCommandsEnabled();
  for (QAction* command : {N3, OpenGame, N8, N9, N10, PlayComputer, N13}) command->setEnabled(available);
  SaveGame->setEnabled(!game_.WriteDownRefusal());
  UndoMove->setEnabled(game_.CanUndo());
  RedoMove->setEnabled(game_.CanRedo());
  Replay->ShowControls();
}

void TForm1::EndProgram() {
  animation_->Stop();
  close();
  QCoreApplication::quit();
}

// GameDialogs

bool TForm1::AskTwoPlayerNames(std::string& first, std::string& second) {
  CenterForm(*Input2Names, *this);
  if (Input2Names->exec() != QDialog::Accepted) return false;
  first = Input2Names->Edit1->text().toStdString();
  second = Input2Names->Edit2->text().toStdString();
  return true;
}

bool TForm1::ConfirmGiveUp() { return AskYesNo(this, GiveUpCaption(), GiveUpQuestion()); }

void TForm1::Tell(GameMessage message) { ShowPlainMessage(this, MessageText(message)); }

void TForm1::AnnounceWinner(Player winner, const PlayerName&) {
  // The panel keeps the name whole, though it may show it cut short.
  ShowPlainMessage(this, Text::tr("Игра окончена!\r\nПобедитель: ") + InfoPanel->PlayerName(winner));
}

void TForm1::ReportUnsavedRecords(const SaveFailure& failure) {
  ShowPlainMessage(this, SaveFailureText(failure.cause));
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      FieldCursor->Step(-1, 0);
      break;
    case Qt::Key_Right:
      FieldCursor->Step(1, 0);
      break;
    case Qt::Key_Up:
      FieldCursor->Step(0, -1);
      break;
    case Qt::Key_Down:
      FieldCursor->Step(0, 1);
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The first key only shows where the cursor stands.
      if (!FieldCursor->isVisible()) {
        FieldCursor->Show();
      } else if (Panel1->isEnabled()) {        // as a click reaches only an enabled field
        game_.ClickSquare(FieldCursor->At());  // as a mouse click after its hit test
      }
      break;
    default:
      QMainWindow::keyPressEvent(event);
      return;
  }
  event->accept();
}

bool TForm1::WaitForSecondPlayer() {
  CenterForm(*WaitForm, *this);
  return WaitForm->exec() == QDialog::Accepted;
}

void TForm1::EndWaiting() { WaitForm->accept(); }

void TForm1::ShowError(std::string_view message) { ShowErrorBox(this, FromUtf8(message)); }

void TForm1::ShowPlayerLeft(const std::string& name) {
  ShowPlainMessage(this, Text::tr("%1 отсоединился.").arg(FromUtf8(name)));
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace bramblox
