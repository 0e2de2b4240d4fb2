/*
 * Leads the player through four pages to a created or joined network session. Choose borrows a
 * SessionConnector, Forward and Back walk the pages, and on a last page BeginAttempt locks the
 * dialog until EndAttempt either accepts it or opens an error box. While the join page is shown a
 * timer repeats Search, and the finder's OnSessionsChanged runs ShowSessions, which refills shown_
 * and the list together. A null connector_ means that no choice is under way; Finished and Abandon
 * both clear it, but Finished alone reports to the connector.
 */
#include "connection_dialog.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app_texts.h"
#include "field_label.h"
#include "message_boxes.h"
#include "plain_name_validator.h"

namespace bramblox {

namespace {

// In UTF-16 units: 20 of them are at most 60 bytes of UTF-8, the longest
// name a session carries.
constexpr int kNameLength = 20;
// The list of open sessions is asked anew this often while it is shown.
constexpr int kRefreshMs = 1000;

QLabel* PageText(const QString& text, QWidget* page) {
  auto* label = new QLabel(text, page);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLineEdit* NameEdit(QWidget* page) {
  auto* edit = new QLineEdit(page);
  edit->setMaxLength(kNameLength);
  KeepNamePlain(edit);
  return edit;
}

// "host", "host:port" or ":port"; the port given, or `port` as it was.
QString SplitHost(const QString& text, quint16& port) {
  const QString trimmed = text.trimmed();
  const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
  if (colon < 0 || trimmed.indexOf(QLatin1Char(':')) != colon) return trimmed;  // none, or an IPv6 address
  bool ok = false;
  // "host:4000" gives "host" and sets port to 4000, and ":4000" gives an empty host with that
  // port. For "host:0", "host:70000" or "host:abc" the port stays as it was, yet the part from the
  // colon on is still cut off.
  const uint given = trimmed.mid(colon + 1).toUInt(&ok);
  if (ok && given > 0 && given <= 65535) port = static_cast<quint16>(given);
  return trimmed.left(colon);
}

}  // namespace

TConnectionDialog::TConnectionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("ConnectionDialog"));
  setWindowTitle(Text::tr("Установка подключения"));

  // The pages are added in the order of the Page enum, because ShowPage uses the enum value as the
  // stack's index and Back and Forward compare the index with it.
  Pages = new QStackedWidget(this);
  Pages->addWidget(MakeProviderPage());
  Pages->addWidget(MakeStartKindPage());
  Pages->addWidget(MakeNewGamePage());
  Pages->addWidget(MakeJoinGamePage());

  BackButton = new QPushButton(Text::tr("< &Назад"), this);
  ForwardButton = new QPushButton(this);
  CancelButton = new QPushButton(Text::tr("Отмена"), this);
  // Enter in a list or a field goes forward; only a focused button takes it.
  BackButton->setAutoDefault(false);
  CancelButton->setAutoDefault(false);
  ForwardButton->setDefault(true);
  connect(BackButton, &QPushButton::clicked, this, [this] { Back(); });
  connect(ForwardButton, &QPushButton::clicked, this, [this] { Forward(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  for (QPushButton* button : {BackButton, ForwardButton, CancelButton}) button->setMinimumWidth(90);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BackButton);
  buttons->addWidget(ForwardButton);
  buttons->addSpacing(12);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages);
  layout->addLayout(buttons);
  setFixedSize(460, 340);

  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, [this] { Search(); });
  // accept() and reject() both end in finished, so Finished is the one place that reports the
  // outcome.
  connect(this, &QDialog::finished, this, [this](int result) { Finished(result); });
  // This comes last, since ShowPage and UpdateButtons use the pages and the buttons made above.
  ShowPage(Provider);
}

QWidget* TConnectionDialog::MakeProviderPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(PageText(Text::tr("Выберите способ подключения:"), page));
  ProviderList = new QListWidget(page);
  ProviderList->addItem(Text::tr("Подключение по локальной сети (TCP/IP)"));
  ProviderList->setCurrentRow(0);
  // Connected after setCurrentRow, so that the first selection does not run UpdateButtons while
  // ForwardButton has yet to be made.
  connect(ProviderList, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  layout->addWidget(ProviderList);
  return page;
}

QWidget* TConnectionDialog::MakeStartKindPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(PageText(Text::tr("Укажите способ начала игры"), page));
  NewGameButton = new QRadioButton(Text::tr("Новая игра"), page);
  JoinGameButton = new QRadioButton(Text::tr("Подключиться к игре"), page);
  // The two buttons share a parent and so exclude each other; with one checked from the start, the
  // page has a choice whenever it is shown.
  NewGameButton->setChecked(true);
  layout->addWidget(NewGameButton);
  layout->addWidget(JoinGameButton);
  layout->addStretch();
  return page;
}

QWidget* TConnectionDialog::MakeNewGamePage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  layout->addWidget(PageText(Text::tr("Новая игра создана. Введите название сессии и имя игрока."), page), 0, 0, 1, 2);
  SessionNameEdit = NameEdit(page);
  HostPlayerEdit = NameEdit(page);
  PortEdit = new QSpinBox(page);
  // The range fits quint16, to which Forward narrows the value, and leaves out port 0.
  PortEdit->setRange(1, 65535);
  PortEdit->setValue(wire::kDefaultPort);
  layout->addWidget(LabelFor(SessionNameEdit, Text::tr("Название сессии"), page), 1, 0);
  layout->addWidget(SessionNameEdit, 1, 1);
  layout->addWidget(LabelFor(HostPlayerEdit, Text::tr("Имя игрока"), page), 2, 0);
  layout->addWidget(HostPlayerEdit, 2, 1);
  layout->addWidget(LabelFor(PortEdit, Text::tr("Порт"), page), 3, 0);
  layout->addWidget(PortEdit, 3, 1, Qt::AlignLeft);
  layout->setRowStretch(4, 1);
  connect(SessionNameEdit, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  connect(HostPlayerEdit, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  return page;
}

QWidget* TConnectionDialog::MakeJoinGamePage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  layout->addWidget(
      PageText(Text::tr("Чтобы подключиться к существующей игре, выберите название сессии и введите имя игрока. "),
               page),
      0, 0, 1, 2);
  SessionList = new QListWidget(page);
  PlayerList = new QListWidget(page);
  // The players are shown for information: the list takes neither selection nor focus, and its
  // contents follow the selected session.
  PlayerList->setSelectionMode(QAbstractItemView::NoSelection);
  PlayerList->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(LabelFor(SessionList, Text::tr("Сессии"), page), 1, 0);
  layout->addWidget(LabelFor(PlayerList, Text::tr("Игроки"), page), 1, 1);
  layout->addWidget(SessionList, 2, 0);
  layout->addWidget(PlayerList, 2, 1);
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 2);

  JoinPlayerEdit = NameEdit(page);
  auto* nameLabel = new QLabel(Text::tr("&Имя игрока"), page);
  TieLabel(nameLabel, JoinPlayerEdit);
  HostAddressEdit = new QLineEdit(page);
  HostAddressEdit->setPlaceholderText(Text::tr("пусто: поиск в локальной сети"));
  auto* hostLabel = new QLabel(Text::tr("Ко&мпьютер (адрес[:порт])"), page);
  TieLabel(hostLabel, HostAddressEdit);
  auto* fields = new QGridLayout;
  fields->addWidget(nameLabel, 0, 0);
  fields->addWidget(JoinPlayerEdit, 0, 1);
  fields->addWidget(hostLabel, 1, 0);
  fields->addWidget(HostAddressEdit, 1, 1);
  layout->addLayout(fields, 3, 0, 1, 2);

  connect(SessionList, &QListWidget::itemSelectionChanged, this, [this] {
    ShowPlayers();
    UpdateButtons();
  });
  connect(JoinPlayerEdit, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  // A host named anew is asked at once, and the sessions found before are
  // no longer listed.
  connect(HostAddressEdit, &QLineEdit::editingFinished, this, [this] {
    // editingFinished also comes when the field loses focus, which can happen while no choice is
    // under way.
    if (!connector_) return;
    connector_->Finder().Forget();
    Search();
  });
  return page;
}

// The connector is borrowed, not owned, and has to live until Finished or Abandon lets go of it.
// open() returns at once, so the result reaches the caller through Chosen and not through this
// call.
void TConnectionDialog::Choose(SessionConnector& connector) {
  connector_ = &connector;
  connector.Finder().OnSessionsChanged = [this] { ShowSessions(); };
  ShowPage(Provider);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  open();
}

// connector_ is emptied before anything else, so a second end finds null and reports nothing.
// Chosen comes last, when the timer, the callback and the lists are already reset; its handler may
// therefore call Choose again without this method undoing the new start.
void TConnectionDialog::Finished(int result) {
  SessionConnector* connector = std::exchange(connector_, nullptr);
  if (!connector) return;
  refresh_.stop();
  connector->Finder().OnSessionsChanged = nullptr;
  shown_.clear();
  SessionList->clear();
  connector->Chosen({result == Accepted ? OpenResult::Opened : OpenResult::Cancelled, {}});
}

// connector_ has to be null before the error box and the dialog close: both emit finished, and
// their handlers then return without showing a page or calling Chosen. The widgets that
// BeginAttempt disabled are enabled here because the dialog is kept and can be opened again.
void TConnectionDialog::Abandon() {
  if (connector_) connector_->Finder().OnSessionsChanged = nullptr;
  connector_ = nullptr;  // nobody to tell
  refresh_.stop();
  shown_.clear();
  SessionList->clear();
  if (errorBox_) errorBox_->close();
  attempting_ = false;
  Pages->setEnabled(true);
  CancelButton->setEnabled(true);
  QDialog::reject();
}

// QDialog sends Esc and the close box here too, so one test covers them along with the cancel
// button. Without it the dialog could end while a join still has its answer to deliver to
// EndAttempt.
void TConnectionDialog::reject() {
  if (!attempting_) QDialog::reject();
}

// Also serves to refresh the page already shown: EndAttempt's error handler calls it with the
// current index to bring back the buttons, the focus and the timer.
void TConnectionDialog::ShowPage(Page page) {
  Pages->setCurrentIndex(page);
  const bool last = page == NewGame || page == JoinGame;
  ForwardButton->setText(last ? Text::tr("Готово") : Text::tr("&Далее >"));
  BackButton->setEnabled(page != Provider);
  if (page == JoinGame) {
    // The sessions the finder already knows are listed at once; the query then goes out without
    // waiting for the timer's first interval.
    ShowSessions();
    Search();
    refresh_.start();
  } else {
    refresh_.stop();
  }
  switch (page) {
    case Provider:
      ProviderList->setFocus();
      break;
    case StartKind:
      (NewGameButton->isChecked() ? NewGameButton : JoinGameButton)->setFocus();
      break;
    case NewGame:
      SessionNameEdit->setFocus();
      break;
    case JoinGame:
      SessionList->setFocus();
      break;
  }
  UpdateButtons();
}

void TConnectionDialog::Back() {
  switch (Pages->currentIndex()) {
    case StartKind:
      ShowPage(Provider);
      break;
    case NewGame:
    case JoinGame:
      ShowPage(StartKind);
      break;
    default:
      break;
  }
}

void TConnectionDialog::Forward() {
  // connector_ is used below without a further test, so a call with no choice under way has to
  // stop here.
  if (!ForwardButton->isEnabled() || !connector_) return;
  switch (Pages->currentIndex()) {
    case Provider:
      ShowPage(StartKind);
      break;
    case StartKind:
      ShowPage(NewGameButton->isChecked() ? NewGame : JoinGame);
      break;
    case NewGame:
      BeginAttempt();
      // CreateSession gives its result on return, whereas JoinSession hands it to a callback
      // later. Both go through EndAttempt, so success and failure are treated alike.
      EndAttempt(connector_->CreateSession(
          {SessionNameEdit->text(), HostPlayerEdit->text(), static_cast<quint16>(PortEdit->value())}));
      break;
    case JoinGame: {
      // A copy, taken while the row still matches shown_: an answer that reaches the finder during
      // the join can replace the list.
      const FoundSession session = shown_.value(SessionList->currentRow());
      BeginAttempt();
      connector_->JoinSession({session.address.toString(), session.port, JoinPlayerEdit->text()},
                              [this](const SessionConnector::Failure& failure) { EndAttempt(failure); });
      break;
    }
    default:
      break;
  }
}

void TConnectionDialog::UpdateButtons() {
  bool ready = false;
  // ShowSessions can run during an attempt, when a late answer changes the list, and it ends by
  // calling this method; the early return keeps Forward disabled then.
  if (attempting_) {
    ForwardButton->setEnabled(false);
    return;
  }
  switch (Pages->currentIndex()) {
    case Provider:
      // The current row and the selection are separate in Qt: a row can stay current after it has
      // been deselected, so the row alone would not do.
      ready = ProviderList->currentRow() >= 0 && !ProviderList->selectedItems().isEmpty();
      break;
    case StartKind:
      ready = NewGameButton->isChecked() || JoinGameButton->isChecked();
      break;
    case NewGame:
      ready = !SessionNameEdit->text().isEmpty() && !HostPlayerEdit->text().isEmpty();
      break;
    case JoinGame:
      ready = !SessionList->selectedItems().isEmpty() && !JoinPlayerEdit->text().isEmpty();
      break;
    default:
      break;
  }
  ForwardButton->setEnabled(ready);
}

// Cancel is disabled along with the pages, and attempting_ makes reject() refuse the ways out that
// have no button. Each call has to be matched by EndAttempt or Abandon, or the dialog stays
// locked.
void TConnectionDialog::BeginAttempt() {
  Pages->setEnabled(false);
  BackButton->setEnabled(false);
  ForwardButton->setEnabled(false);
  CancelButton->setEnabled(false);
  refresh_.stop();
  attempting_ = true;
}

// An empty failure means the session opened. Back and Forward are not enabled here, since on
// failure they wait for ShowPage, which runs when the error box closes.
void TConnectionDialog::EndAttempt(const SessionConnector::Failure& failure) {
  attempting_ = false;
  CancelButton->setEnabled(true);
  Pages->setEnabled(true);
  if (!failure) {
    // Leads through finished to Finished, which reports OpenResult::Opened.
    accept();
    return;
  }
  // errorBox_ is a QPointer, so it turns null by itself when the box is deleted and Abandon can
  // test it at any time.
  errorBox_ = OpenErrorBox(this, *failure);
  // The page comes back once the box is closed, its list asked anew.
  connect(errorBox_, &QMessageBox::finished, this, [this] {
    // Abandon closes the box after clearing connector_, and in that case the page must not come
    // back.
    if (connector_) ShowPage(static_cast<Page>(Pages->currentIndex()));
  });
}

void TConnectionDialog::Search() {
  if (!connector_) return;
  // The connector's port is the default, which SplitHost overwrites if the field names a valid
  // one. An empty field thus searches by broadcast on the default port, and ":4000" by broadcast
  // on port 4000.
  quint16 port = connector_->DiscoveryPort();
  const QString host = SplitHost(HostAddressEdit->text(), port);
  connector_->Finder().Search(host, port);
}

// The selection is carried over by address and port, because row numbers change between answers.
// With B selected in the list A, B, a new list C, A, B selects row 2; if B is gone, nothing is
// selected and Forward is disabled.
void TConnectionDialog::ShowSessions() {
  if (!connector_) return;
  // Read before shown_ is replaced, while the list's rows still index the old sessions. value()
  // gives an empty session for row -1, so an empty list needs no test.
  const FoundSession selected = shown_.value(SessionList->currentRow());
  const bool hadSelection = !SessionList->selectedItems().isEmpty();
  shown_ = connector_->Finder().Sessions();
  // Clearing and refilling would otherwise emit itemSelectionChanged while the list and shown_
  // disagree. Since the signal is blocked to the end of the method, ShowPlayers and UpdateButtons
  // are called directly below.
  const QSignalBlocker quiet(SessionList);
  SessionList->clear();
  for (const FoundSession& session : shown_) {
    // Items show their text as it stands, never as markup; one arg() for all,
    // so that a "%1" in a name stays as it is.
    SessionList->addItem(QStringLiteral("%1 (%2, %3/%4)")
                             .arg(session.sessionName, session.address.toString(),
                                  QString::number(session.players.size()), QString::number(session.maxPlayers)));
  }
  for (qsizetype row = 0; hadSelection && row < shown_.size(); ++row) {
    if (shown_[row].address == selected.address && shown_[row].port == selected.port) {
      SessionList->setCurrentRow(static_cast<int>(row));
    }
  }
  ShowPlayers();
  UpdateButtons();
}

// Row numbers of SessionList index shown_, so this relies on the two being filled together.
void TConnectionDialog::ShowPlayers() {
  PlayerList->clear();
  if (SessionList->selectedItems().isEmpty()) return;
  PlayerList->addItems(shown_.value(SessionList->currentRow()).players);
}

}  // namespace bramblox
