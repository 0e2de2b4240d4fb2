/*
 * Ties the game controller to the window. Menu items, clicks and keys become calls on game_, and
 * the Show methods draw what the game has come to. A turn given to ShowTurn becomes a schedule of
 * steps, each drawn by Apply, and when an animated one ends the game is told to go on. Ask opens
 * the dialog or message for a question, and its callback hands the answer back to game_. The
 * thinker and the network peer are attached in the constructor and detached in the destructor,
 * because the game uses them without owning them.
 */
#include "main_window.h"

#include <QApplication>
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
#include "core/records/durable_folder.h"
#include "display_settings.h"
#include "field_cursor.h"
#include "field_texts.h"
#include "free_game_dialog.h"
#include "free_game_settings.h"
#include "game_texts.h"
#include "high_contrast.h"
#include "info_panel.h"
#include "input2_names.h"
#include "message_boxes.h"
#include "net/dxplay.h"
#include "open_dialog.h"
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
  // The object name stays the same in every language, while the caption is translated.
  action->setObjectName(QString::fromLatin1(objectName));
  action->setEnabled(enabled);
  return action;
}

}  // namespace

// desktopPalette_ is taken before FollowDisplaySettings can replace the program's palette, because
// it is the one to judge by and to go back to.
TForm1::TForm1(const std::filesystem::path& recordsDirectory)
    : hiscores_(std::make_shared<DurableFolder>(recordsDirectory)), desktopPalette_(QGuiApplication::palette()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kApplicationTitle);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(AppFont());

  // The seed is the time of day in milliseconds, at most 86399999, so it fits 32 bits.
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
  // The left edge is 2 * 10 + 365 + 1 = 386, which leaves the same gap on both sides of the field;
  // 153 wide, the panel ends at 539 of the 550 pixels.
  InfoPanel = new TInfoPanel(client, QRect(2 * Panel1->x() + Panel1->width() + 1, 11, 153, 253));
  ClickBounds = Panel1->ClickBounds();

  CreateMenu();
  Input2Names = new TInput2Names(this);
  WaitForm = new TWaitForm(this);
  // Only a refusal by the user arrives here. EndWaiting closes the form with accept, so the end of
  // a wait is not taken for a cancelled one.
  connect(WaitForm, &QDialog::rejected, this, [this] { game_.CancelWaiting(); });
  RulesForm = new TRulesForm(this);
  ConnectionDialog = new TConnectionDialog(this);
  DXPlay1 = new TDXPlay(this);
  // The peer holds references to both objects, so they must exist before it.
  peer_ = std::make_unique<TDXPlayPeer>(*DXPlay1, *ConnectionDialog);
  game_.AttachPeer(peer_.get());
  ConnectSessionEvents(*DXPlay1, game_);
  FreeGameDialog = new TFreeGameDialog(this);
  thinker_ = std::make_unique<BackgroundThinker>(game_);
  game_.AttachThinker(thinker_.get());

  ShowPosition();
  // The settings are read before they are applied, and before the settings dialog is built on
  // them.
  ReadSettings(settings_, this);
  FollowDisplaySettings();
  Params = new TParams(this, settings_);
  Params->onChanged = [this] { FollowDisplaySettings(); };

  // The window takes the size of its fixed client area plus the menu bar and cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Moves the window by the distance between the two centres: with the frame's centre at (275,
    // 150), the screen's at (960, 520) and pos() at (0, 0), it goes to (685, 370).
    move(screen->availableGeometry().center() - frameGeometry().center() + pos());
  }
}

TForm1::~TForm1() {  // FormDestroy
  animation_->Stop();
  // The game lets go of the thinker before it is destroyed, so no pointer to a dead object is left
  // behind. The peer is detached below for the same reason, but only after the session is closed.
  game_.AttachThinker(nullptr);
  thinker_.reset();
  DXPlay1->CloseSession();  // also puts away the connection dialog of an opening
  game_.AttachPeer(nullptr);
  // DXPlay1 is a child of the window and is deleted by the base class, after the window's own
  // members are gone. A handler still set could then reach a game that no longer exists.
  DXPlay1->OnOpenEnded = nullptr;
  DXPlay1->OnAddPlayer = nullptr;
  DXPlay1->OnDeletePlayer = nullptr;
  DXPlay1->OnMessage = nullptr;
  WriteSettings(settings_);
  // The palette belongs to the whole application, so it is put back when this window had changed
  // it.
  if (QGuiApplication::palette() != desktopPalette_) QApplication::setPalette(desktopPalette_);
}

void TForm1::FollowDisplaySettings() {
  // The whole program's palette: the dialogs follow it too.
  const bool forced = settings_.HighContrast != 0 && !IsHighContrast(desktopPalette_);
  const QPalette wanted = forced ? HighContrastPalette() : desktopPalette_;
  // Setting a palette makes the widgets update, so an unchanged one is not set again.
  if (QGuiApplication::palette() != wanted) QApplication::setPalette(wanted);
  // Must be brought up to date before the calls below, which choose marks and caption colours by
  // it.
  highContrast_ = IsHighContrast(wanted);
  Panel1->SetSecondPlayerMarked(settings_.MarkSecondPlayer != 0 || highContrast_);
  // The same player is shown again, only to redraw the name in the new colouring.
  InfoPanel->ShowCurrentPlayer(InfoPanel->ShownPlayer(), NamesColoured());
  Input2Names->ShowPlayerColours(!highContrast_);
}

void TForm1::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  N1 = MainMenu1->addMenu(Text::tr("&Игра"));
  N1->setObjectName(QStringLiteral("N1"));
  N3 = AddItem(N1, "N3", Text::tr("&Новая"), true);
  N3->setShortcut(QKeySequence(Qt::Key_F2));
  OpenGame = AddItem(N1, "OpenGame", Text::tr("Открыть &игру…"), true);
  OpenGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  SaveGame = AddItem(N1, "SaveGame", Text::tr("Со&хранить игру…"), false);
  SaveGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  // Offered where the game allows it (ShowControls): two people at one machine.
  UndoMove = AddItem(N1, "UndoMove", Text::tr("О&тменить ход"), false);
  UndoMove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  RedoMove = AddItem(N1, "RedoMove", Text::tr("&Вернуть ход"), false);
  RedoMove->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  Replay = std::make_unique<ReplayMenu>(*N1, game_);
  N1->addSeparator()->setObjectName(QStringLiteral("N4"));
  N8 = AddItem(N1, "N8", Text::tr("&Одиночная игра"), true);
  N9 = AddItem(N1, "N9", Text::tr("Игра в&двоем"), true);
  N10 = AddItem(N1, "N10", Text::tr("Вдвоем (&сетевая)"), true);
  PlayComputer = AddItem(N1, "PlayComputer", Text::tr("Игра против &компьютера…"), true);
  // Being checkable, an item ticks itself when chosen, whether or not the game changes mode.
  // ShowModeMarks sets all four from the mode, so exactly one or none is ticked.
  for (QAction* mode : {N8, N9, N10, PlayComputer}) mode->setCheckable(true);
  N1->addSeparator()->setObjectName(QStringLiteral("N14"));
  N15 = AddItem(N1, "N15", Text::tr("&Параметры"), true);
  N1->addSeparator()->setObjectName(QStringLiteral("N12"));
  N13 = AddItem(N1, "N13", Text::tr("Д&емо"), true);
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
  // An empty path means that no file was chosen, and the current game is left alone.
  if (!path.isEmpty()) opening_.Open(path);
}

void TForm1::SaveGameClick() {
  const QString path = FileChooser.toSave(this);
  if (!path.isEmpty()) SaveGameFile(this, game_, path);
}

void TForm1::N15Click() {
  // Modal, but the turn being shown goes on beneath it on its timer.
  CenterForm(*Params, *this);
  Params->open();
}

void TForm1::PlayComputerClick() {
  ShowModeMarks(game_.CheckedMode());  // the item ticked itself; the game moves the marks
  CenterForm(*FreeGameDialog, *this);
  FreeGameDialog->Ask(ReadFreeGameSetup(), [this](std::optional<FreeGameSetup> setup) {
    // Without a setup nothing is stored and the game in progress goes on.
    if (!setup) return;
    WriteFreeGameSetup(*setup);
    game_.PlayAgainstComputer(*setup);
  });
}

bool TForm1::Thinking() const { return thinker_->Busy(); }

void TForm1::Panel1MouseUp(int x, int y) {
  // The mouse puts the keyboard cursor away, so the next Space or Enter shows it again before it
  // can make a move.
  FieldCursor->hide();
  // During the demo any click on the field stops it, wherever it lands.
  if (game_.DemoRunning()) {
    game_.StopDemo();
    return;
  }
  // A click that hits no square gives nothing and is dropped.
  if (const std::optional<Square> square = ClickedSquare(ClickBounds, x, y)) game_.ClickSquare(*square);
}

// Showing the game

void TForm1::RefreshCell(int column, int row) {
  Panel1->FieldImage(column, row)->ShowCell(game_.State().Field.at(column, row));
}

// Redraws the whole window from the state, with player 1 as the one to move. Squares are numbered
// from 1, so both loops include their upper bound.
void TForm1::ShowPosition() {
  ShowCurrentPlayer(1);
  ShowCounters();
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) RefreshCell(c, r);
  }
  InfoPanel->ShowGameNumber(game_.State());
  ShowContinues();
}

// True means that the turn is being animated and AnimationEnded will follow. False means that it
// is already drawn in full and AnimationEnded is not called.
bool TForm1::ShowTurn(const TurnRecord& turn) {
  TellTurn();  // one not told yet is told before the next
  TurnSchedule schedule = ScheduleTurn(turn, settings_);
  // The report, its mover and the outcome are worked out now and kept, because the telling waits
  // until the game has gone on.
  untoldTurn_ = TurnText(turn, InfoPanel->PlayerName(turn.mover), game_.State().Field);
  untoldMover_ = turn.mover;
  turnWon_ = TurnWonTheGame(turn, game_.State().Field);
  // With no delay all the steps are drawn in one pass, without the timer.
  if (delayScale_ <= 0) {
    for (const AnimationStep& step : schedule.steps) Apply(step);
    ShowCounters();
    return false;
  }
  animation_->Play(std::move(schedule), delayScale_, [this] {
    ShowCounters();
    // The game may show the next player or even the next turn from within this call, and either
    // tells the report. The TellTurn after it covers the case where nothing did, and does nothing
    // when the report is already gone.
    game_.AnimationEnded();
    TellTurn();
  });
  return true;
}

// A turn is told once it has been shown and the game has gone on from it:
// with the next to move when the game names them (ShowCurrentPlayer), else
// as the phase it went on to says: the mover again for the second move of a
// person's double move, the opponent otherwise.
void TForm1::TellTurn(std::optional<Player> next) {
  // A running animation puts the telling off; the report stays in untoldTurn_ for a later call.
  if (untoldTurn_.isEmpty() || animation_->Running()) return;
  // Emptied before it is told, so the several callers of TellTurn cannot tell one turn twice.
  const QString report = std::exchange(untoldTurn_, QString());
  const GameController::Phase phase = game_.CurrentPhase();
  // Nobody is to move after a won or ended game, so the report stands alone.
  if (turnWon_ || phase == GameController::Phase::GameOver || phase == GameController::Phase::NoGame) {
    Panel1->Tell(report);
    return;
  }
  if (!next) {
    next = phase == GameController::Phase::PersonToMove ? untoldMover_ : Opponent(untoldMover_);
  }
  Panel1->Tell(report + QLatin1Char(' ') + ToMoveText(InfoPanel->PlayerName(*next)));
}

void TForm1::Apply(const AnimationStep& step) {
  switch (step.kind) {
    case AnimationStep::Kind::Mover:
      // Goes to the panel directly. The window's ShowCurrentPlayer would also tell the turn, and
      // when the steps are drawn without delay that would happen before the game has gone on, with
      // the mover named as next.
      InfoPanel->ShowCurrentPlayer(step.player, NamesColoured());
      break;
    case AnimationStep::Kind::Mark: {
      // The depth is the inset from each edge, so a greater depth marks a smaller square: in a
      // picture of 40 pixels a depth of 5 gives the corners 5 and 35.
      const int d = step.markDepth;
      Panel1->FieldImage(step.square.Column, step.square.Row)
          ->XorSquare(d, TFieldPanel::kPictureSize - d, qRgb(step.markShade, 0, 0));
      break;
    }
    case AnimationStep::Kind::Cell:
      Panel1->FieldImage(step.square.Column, step.square.Row)->ShowCell(step.cell);
      break;
  }
}

void TForm1::ShowCounters() { InfoPanel->ShowCounters(game_.State()); }

void TForm1::ShowContinues() { InfoPanel->ShowContinues(game_.State()); }

void TForm1::ShowCurrentPlayer(Player player) {
  InfoPanel->ShowCurrentPlayer(player, NamesColoured());
  // Here the game itself names the next to move, so TellTurn need not work it out from the phase.
  TellTurn(player);
}

// Safe to call from a menu handler: setChecked does not emit triggered, which is the signal the
// commands are connected to, so no game is started by moving the marks.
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
  // Comes first, so that a turn still untold is reported as soon as the game has settled in its
  // new phase.
  TellTurn();
  // While a turn is shown the commands that start a game are off; during the
  // demo they stay on, and stop it.
  Panel1->setEnabled(game_.FieldEnabled());
  const bool available = game_.StartCommandsEnabled();
  for (QAction* command : {N3, OpenGame, N8, N9, N10, PlayComputer, N13}) command->setEnabled(available);
  // A refusal means that the game cannot be written down at present, so saving is off.
  SaveGame->setEnabled(!game_.WriteDownRefusal());
  UndoMove->setEnabled(game_.CanUndo());
  RedoMove->setEnabled(game_.CanRedo());
  Replay->ShowControls();
  // The step shown, while the game stands before its end.
  const GameController::StepCount step = game_.ShownStep();
  // With 3 of 12 steps shown the title ends in "ход 3 из 12"; at the last step it is the plain
  // title again.
  setWindowTitle(game_.CanStepForward() ? kApplicationTitle + QStringLiteral(" — ") +
                                              Text::tr("ход %1 из %2").arg(step.shown).arg(step.total)
                                        : kApplicationTitle);
}

void TForm1::EndProgram() {
  animation_->Stop();
  close();
  QCoreApplication::quit();
}

// Questions

void TForm1::Ask(const Question& question) {
  const auto ok = [this] { game_.Answer(true); };
  if (const auto* giveUp = std::get_if<GiveUpQuestion>(&question)) {
    // Both must hold before the text speaks of keeping: the game says that the tournament can be
    // kept, and there must be a folder to keep it in.
    const bool kept = giveUp->tournamentKept && kept_.Enabled();
    AskYesNo(this, GiveUpCaption(), GiveUpText(kept), [this](bool yes) { game_.Answer(yes); });
  } else if (const auto* drop = std::get_if<DropRestQuestion>(&question)) {
    AskYesNo(this, GiveUpCaption(), DropRestText(drop->steps), [this](bool yes) { game_.Answer(yes); });
  } else if (std::holds_alternative<OpenedTournamentNotice>(question)) {
    ShowPlainMessage(this, OpenedTournamentText(), ok);
  } else if (std::holds_alternative<TwoPlayerNamesQuestion>(question)) {
    CenterForm(*Input2Names, *this);
    OpenForAnswer(*Input2Names, [this](int result) {
      // Closing the dialog in any other way answers no, and the names typed are not passed on.
      if (result == QDialog::Accepted) {
        game_.AnswerNames(Input2Names->Edit1->text().toStdString(), Input2Names->Edit2->text().toStdString());
      } else {
        game_.Answer(false);
      }
    });
  } else if (std::holds_alternative<RecordHolderQuestion>(question)) {
    hiscoreDialogs_.AskRecordName([this](std::optional<std::string> name) {
      // No name means that the dialog was refused; the game still needs an answer to go on.
      if (name) {
        game_.AnswerRecordName(std::move(*name));
      } else {
        game_.Answer(false);
      }
    });
  } else if (const auto* notice = std::get_if<MessageNotice>(&question)) {
    ShowPlainMessage(this, MessageText(notice->message), ok);
  } else if (const auto* winner = std::get_if<WinnerNotice>(&question)) {
    // The panel keeps the name whole, though it may show it cut short.
    ShowPlainMessage(this, Text::tr("Игра окончена!\r\nПобедитель: ") + InfoPanel->PlayerName(winner->winner), ok);
  } else if (const auto* unsaved = std::get_if<UnsavedRecordsNotice>(&question)) {
    ShowPlainMessage(this, SaveFailureText(unsaved->failure.cause), ok);
  }
}

void TForm1::FinishShowing() {
  animation_->Finish();
  // The steps do not draw the counters, so they are brought up to the state here, as ShowTurn
  // does.
  ShowCounters();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      // Steps are given as column and row; rows grow downwards, so Up is -1.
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
      // Other keys go to the base class, and the return leaves it to decide whether the event is
      // accepted.
      QMainWindow::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TForm1::focusInEvent(QFocusEvent* event) {
  QMainWindow::focusInEvent(event);
  // After Qt has told the window itself as the focus.
  if (Panel1->KeyboardSquare()) QTimer::singleShot(0, Panel1, [panel = Panel1] { panel->TellKeyboardSquare(); });
}

void TForm1::ShowWaiting() {
  CenterForm(*WaitForm, *this);
  // Returns at once, so the program goes on handling events while the form is up; EndWaiting or
  // the user closes it.
  WaitForm->open();
}

void TForm1::EndWaiting() { WaitForm->accept(); }

void TForm1::ShowError(std::string_view message) { OpenErrorBox(this, FromUtf8(message)); }

void TForm1::ShowPlayerLeft(const std::string& name) {
  OpenPlainMessage(this, Text::tr("%1 отсоединился.").arg(FromUtf8(name)));
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The query decides: an ignored event leaves the window open.
  if (FormCloseQuery()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace bramblox
