// The connection dialog and the waiting window, driven as a user would:
// pages, texts and buttons, a session created and one joined through the
// dialog, an error box with the dialog staying open, and the list of open
// sessions kept fresh while its page is shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include "app/connection_dialog.h"
#include "app/wait_form.h"
#include "net/wire/discovery_datagrams.h"
#include "session_fixture.h"

namespace bramblox::testing {
namespace {

// Gathers the text of each QLabel at any depth below the page, hidden ones included, and exactly
// as set, mnemonic ampersands too. Buttons and edits are not labels, so their texts are checked on
// their own. The order is that of the object tree, so callers use contains() and not an index.
QStringList Texts(QWidget* page) {
  QStringList texts;
  for (const QLabel* label : page->findChildren<QLabel*>()) texts.append(label->text());
  return texts;
}

// Runs `steps` on the dialog the connection step has opened, then waits for
// the step's end; the dialog is open, not run: `steps` runs beneath nothing.
OpenResult ChooseWith(TConnectionDialog& dialog, TDXPlay& play, const std::function<void()>& steps) {
  // Both checks run before the steps, so steps may click and type at once. Window modality blocks
  // the parent window but leaves the event loop with the test.
  return OpenWith(play, dialog, [&] {
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    steps();
  });
}

// Polls until the active modal widget is a message box; the lambda stores the pointer while it
// tests it. Returns null when the wait runs out, so callers must check before they use the box. A
// box with another parent fails the expectation but is still returned.
QMessageBox* ErrorBoxOver(QWidget& dialog) {
  QMessageBox* box = nullptr;
  WaitUntil([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr; });
  EXPECT_TRUE(box && box->parentWidget() == &dialog);
  return box;
}

class ConnectionDialogTest : public ::testing::Test {
 protected:
  // ASSERT_TRUE leaves only this helper, so after a disabled button the calling steps run on. The
  // check is needed because click() on a disabled button silently does nothing, and a later page
  // index would then fail with no hint of the cause.
  void Forward() {
    ASSERT_TRUE(dialog.ForwardButton->isEnabled());
    dialog.ForwardButton->click();
  }

  // Declared before the dialog, so it is destroyed after it. In the other order the parent would
  // try to delete its child, which is a member and not on the heap.
  QWidget parent;
  TConnectionDialog dialog{&parent};
  // Must stand before play, which is built from it. A test that makes a second LoopbackPlay with
  // the same number lets the two find each other.
  const quint16 discovery = FreePort();
  LoopbackPlay play{discovery};
};

// Walks from page 0 to 1, on to 2, back to 1 and then to 3, and cancels there, so both branches of
// the choice on page 1 are seen in one opening.
TEST_F(ConnectionDialogTest, PagesShowTheirTextsAndButtons) {
  const OpenResult result = ChooseWith(dialog, play.play, [&] {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Установка подключения"));
    EXPECT_EQ(dialog.Pages->currentIndex(), 0);
    EXPECT_TRUE(Texts(dialog.Pages->currentWidget()).contains(QStringLiteral("Выберите способ подключения:")));
    // A row is already current when the dialog opens, so Enter in the list can go forward without
    // a selection being made first.
    EXPECT_EQ(dialog.ProviderList->currentRow(), 0);
    EXPECT_FALSE(dialog.BackButton->isEnabled());
    EXPECT_EQ(dialog.BackButton->text(), QStringLiteral("< &Назад"));
    EXPECT_EQ(dialog.ForwardButton->text(), QStringLiteral("&Далее >"));
    EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("Отмена"));
    // Enter in the list goes forward.
    QTest::keyClick(dialog.ProviderList, Qt::Key_Return);
    EXPECT_EQ(dialog.Pages->currentIndex(), 1);
    EXPECT_TRUE(Texts(dialog.Pages->currentWidget()).contains(QStringLiteral("Укажите способ начала игры")));
    EXPECT_TRUE(dialog.NewGameButton->isChecked());
    EXPECT_EQ(dialog.NewGameButton->text(), QStringLiteral("Новая игра"));
    EXPECT_EQ(dialog.JoinGameButton->text(), QStringLiteral("Подключиться к игре"));
    EXPECT_TRUE(dialog.BackButton->isEnabled());
    Forward();

    EXPECT_EQ(dialog.Pages->currentIndex(), 2);
    EXPECT_TRUE(Texts(dialog.Pages->currentWidget())
                    .contains(QStringLiteral("Новая игра создана. Введите название сессии и имя игрока.")));
    EXPECT_TRUE(Texts(dialog.Pages->currentWidget()).contains(QStringLiteral("Название сессии")));
    EXPECT_TRUE(Texts(dialog.Pages->currentWidget()).contains(QStringLiteral("Имя игрока")));
    EXPECT_EQ(dialog.ForwardButton->text(), QStringLiteral("Готово"));
    dialog.SessionNameEdit->setText(QStringLiteral("Партия"));
    // The session name has just been filled in, so the empty player name alone must disable the
    // button.
    dialog.HostPlayerEdit->clear();
    EXPECT_FALSE(dialog.ForwardButton->isEnabled());
    // Going back must work although the page is incomplete and its forward button is disabled.
    dialog.BackButton->click();
    EXPECT_EQ(dialog.Pages->currentIndex(), 1);
    // The radio button decides where Forward leads from page 1: to page 2 for a new game, to page
    // 3 for joining.
    dialog.JoinGameButton->setChecked(true);
    Forward();

    EXPECT_EQ(dialog.Pages->currentIndex(), 3);
    EXPECT_TRUE(Texts(dialog.Pages->currentWidget())
                    .contains(QStringLiteral("Чтобы подключиться к существующей игре, выберите название сессии и "
                                             "введите имя игрока. ")));
    EXPECT_TRUE(Texts(dialog.Pages->currentWidget()).contains(QStringLiteral("&Имя игрока")));
    EXPECT_EQ(dialog.ForwardButton->text(), QStringLiteral("Готово"));
    dialog.JoinPlayerEdit->setText(QStringLiteral("Петя"));
    EXPECT_FALSE(dialog.ForwardButton->isEnabled());  // no session selected
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(result.kind, OpenResult::Cancelled);
  EXPECT_FALSE(play.play.OpenFlag());
}

TEST_F(ConnectionDialogTest, NewGameIsCreatedFromTheDialog) {
  const OpenResult result = ChooseWith(dialog, play.play, [&] {
    Forward();
    dialog.NewGameButton->setChecked(true);
    Forward();
    dialog.SessionNameEdit->setText(QStringLiteral("Партия"));
    dialog.HostPlayerEdit->setText(QStringLiteral("Маша"));
    dialog.PortEdit->setValue(FreePort());
    // Enter in the name field must finish the page just as a click on the forward button does;
    // nothing else here ends the opening.
    QTest::keyClick(dialog.HostPlayerEdit, Qt::Key_Return);
  });
  EXPECT_EQ(result.kind, OpenResult::Opened);
  EXPECT_TRUE(play.play.HostFlag());
  EXPECT_EQ(play.play.PlayerList().front().Name, QStringLiteral("Маша"));
  // The one event is the creator's own arrival, since nobody else has joined.
  EXPECT_EQ(play.log.events.size(), 1u);
}

TEST_F(ConnectionDialogTest, FailedCreateShowsAnErrorAndTheDialogStaysOpen) {
  // Holds a port the system picked, on all addresses, for the whole test, so creating a session on
  // that same port must fail.
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
  // The text and icon are copied out of the box because they are checked after the opening has
  // ended, when the box may no longer exist.
  QString error;
  int icon = QMessageBox::NoIcon;
  const OpenResult result = ChooseWith(dialog, play.play, [&] {
    Forward();
    Forward();
    dialog.SessionNameEdit->setText(QStringLiteral("Партия"));
    dialog.HostPlayerEdit->setText(QStringLiteral("Маша"));
    dialog.PortEdit->setValue(taken.serverPort());
    Forward();
    QMessageBox* box = ErrorBoxOver(dialog);
    ASSERT_NE(box, nullptr);
    error = box->text();
    icon = box->icon();
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_FALSE(dialog.ForwardButton->isEnabled()) << "not beneath the box";
    box->accept();
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Pages->currentIndex(), 2);
    EXPECT_TRUE(dialog.ForwardButton->isEnabled());
    EXPECT_TRUE(dialog.CancelButton->isEnabled());
    dialog.CancelButton->click();
  });
  EXPECT_EQ(result.kind, OpenResult::Cancelled);
  EXPECT_FALSE(play.play.OpenFlag());
  EXPECT_TRUE(error.contains(QString::number(taken.serverPort()))) << error.toStdString();
  EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST_F(ConnectionDialogTest, SessionListIsKeptFreshAndASessionIsJoined) {
  // Built on the same discovery port as play, so the search on the join page can reach it. It has
  // no session yet, which is why the list starts empty.
  LoopbackPlay host{discovery};
  const OpenResult result = ChooseWith(dialog, play.play, [&] {
    Forward();
    dialog.JoinGameButton->setChecked(true);
    Forward();
    EXPECT_EQ(dialog.SessionList->count(), 0);
    // A host that opens while the page is shown appears in the list.
    ASSERT_EQ(Host(host.play, QStringLiteral("Партия %3"), QStringLiteral("<b>Маша</b>")).kind, OpenResult::Opened);
    ASSERT_TRUE(WaitUntil([&] { return dialog.SessionList->count() == 1; }));
    // The entry reads name, address, players present and places: 1/2 is the host alone in a
    // session for two. The %3 in the name must survive, which it would not if the name were put in
    // first and further arguments were then substituted into the result.
    EXPECT_EQ(dialog.SessionList->item(0)->text(), QStringLiteral("Партия %3 (127.0.0.1, 1/2)"));
    // Selecting the session is what fills the player list checked next.
    dialog.SessionList->setCurrentRow(0);
    ASSERT_EQ(dialog.PlayerList->count(), 1);
    // The name comes from another machine, so its tags must appear as typed characters and not as
    // bold text.
    EXPECT_EQ(dialog.PlayerList->item(0)->text(), QStringLiteral("<b>Маша</b>"));
    // With a session selected, the missing name is the only thing that can keep the button
    // disabled.
    dialog.JoinPlayerEdit->clear();
    EXPECT_FALSE(dialog.ForwardButton->isEnabled());
    dialog.JoinPlayerEdit->setText(QStringLiteral("Петя"));
    Forward();
  });
  EXPECT_EQ(result.kind, OpenResult::Opened);
  EXPECT_FALSE(play.play.HostFlag());
  // The joiner's own player comes first in its list, so the host is at index 1.
  EXPECT_EQ(play.play.PlayerList()[1].Name, QStringLiteral("<b>Маша</b>"));
  // The host counts two arrivals, its own and the guest's. The second reaches it through the event
  // loop, hence the wait.
  ASSERT_TRUE(WaitUntil([&] { return host.log.Count(SeenEvent::Add) == 2; }));
}

TEST_F(ConnectionDialogTest, NamedHostIsListedWithoutBroadcast) {
  LoopbackPlay host{FreePort()};  // a discovery port of its own, given with the address
  ASSERT_EQ(Host(host.play, QStringLiteral("Партия"), QStringLiteral("Маша")).kind, OpenResult::Opened);
  // With no broadcast addresses, the address typed below is the only way the host can be found.
  play.play.Finder().SetBroadcastAddresses({});
  const OpenResult result = ChooseWith(dialog, play.play, [&] {
    Forward();
    dialog.JoinGameButton->setChecked(true);
    Forward();
    // The number after the colon is the host's discovery port, where queries are answered, not the
    // port of the session itself.
    dialog.HostAddressEdit->setText(QStringLiteral("127.0.0.1:%1").arg(host.play.DiscoveryPort));
    // setText() does not emit editingFinished, so the signal is emitted by hand, as leaving the
    // field would do.
    emit dialog.HostAddressEdit->editingFinished();
    ASSERT_TRUE(WaitUntil([&] { return dialog.SessionList->count() == 1; }));
    dialog.SessionList->setCurrentRow(0);
    dialog.JoinPlayerEdit->setText(QStringLiteral("Петя"));
    // Key_Enter is the key on the number pad; the other tests press Key_Return.
    QTest::keyClick(dialog.JoinPlayerEdit, Qt::Key_Enter);
  });
  EXPECT_EQ(result.kind, OpenResult::Opened);
  dialog.HostAddressEdit->clear();
}

// A host that answers the search for sessions, then takes the hello and
// never answers it.
struct SilentHost {
  SilentHost() {
    // Listening is enough for a joiner to connect: the connection waits in the server's queue, and
    // no code here takes it out or reads from it.
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    EXPECT_TRUE(discovery.bind(QHostAddress::LocalHost, 0));
    QObject::connect(&discovery, &QUdpSocket::readyRead, &discovery, [this] {
      // Drains the queue, because readyRead is not emitted again for datagrams left unread.
      while (discovery.hasPendingDatagrams()) {
        const QNetworkDatagram query = discovery.receiveDatagram();
        wire::SessionAnswer answer;
        // Points the joiner at the silent server, so the search succeeds and only the join gets no
        // answer.
        answer.port = server.serverPort();
        answer.maxPlayers = 2;
        answer.sessionName = "Молчун";
        answer.players = {"Маша"};
        // The answer must carry the identity the searcher expects, or it would not be taken for a
        // session of this game.
        const auto identity = wire::ParseIdentity("{50004010-0200-0700-00D0-000000001010}");
        const wire::Bytes bytes = wire::EncodeAnswer(*identity, answer);
        discovery.writeDatagram(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()),
                                query.senderAddress(), static_cast<quint16>(query.senderPort()));
      }
    });
  }
  QTcpServer server;
  // Declared after server and so destroyed first, which ends the signal connection before the
  // server its lambda reads is gone.
  QUdpSocket discovery;
};

TEST_F(ConnectionDialogTest, AJoinThatTimesOutOrIsGivenUpMeanwhile) {
  SilentHost host;
  play.play.Finder().SetBroadcastAddresses({});
  // Used by both halves of the test, and needs the dialog freshly opened on its first page. A
  // failed ASSERT inside returns from this lambda only.
  const auto startJoin = [&] {
    Forward();
    dialog.JoinGameButton->setChecked(true);
    Forward();
    dialog.HostAddressEdit->setText(QStringLiteral("127.0.0.1:%1").arg(host.discovery.localPort()));
    emit dialog.HostAddressEdit->editingFinished();
    ASSERT_TRUE(WaitUntil([&] { return dialog.SessionList->count() == 1; }));
    dialog.SessionList->setCurrentRow(0);
    dialog.JoinPlayerEdit->setText(QStringLiteral("Петя"));
    Forward();
    // A pending connection proves that the join has got past connecting and now depends on an
    // answer that never comes.
    ASSERT_TRUE(WaitUntil([&] { return host.server.hasPendingConnections(); }));
    // Waiting for the answer: nothing can be done but wait.
    EXPECT_FALSE(dialog.Pages->isEnabled());
    EXPECT_FALSE(dialog.ForwardButton->isEnabled());
    EXPECT_FALSE(dialog.CancelButton->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible()) << "not cancelled while it waits";
  };

  const OpenResult timedOut = ChooseWith(dialog, play.play, [&] {
    startJoin();
    QMessageBox* box = ErrorBoxOver(dialog);  // within the 5 s of the wait for the answer
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Компьютер 127.0.0.1 не отвечает."));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    box->accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.CancelButton->isEnabled());
    EXPECT_EQ(dialog.Pages->currentIndex(), 3);
    dialog.CancelButton->click();
  });
  EXPECT_EQ(timedOut.kind, OpenResult::Cancelled);
  EXPECT_FALSE(play.play.OpenFlag());

  int ended = 0;
  play.play.OnOpenEnded = [&](TDXPlay&, const OpenResult&) { ++ended; };
  // OpenSession returns while the dialog is still open, so the steps can follow directly, without
  // ChooseWith, and the step can be given up from outside.
  play.play.OpenSession(dialog);
  startJoin();
  play.play.CloseSession();  // as the window does when it closes
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(play.play.Opening());
  // Lets the event loop run, so that a report already queued would arrive before the counter is
  // checked.
  RunFor(200);
  EXPECT_EQ(ended, 0);
  // Covers both halves: neither the join that timed out nor the one given up added a player.
  EXPECT_EQ(play.log.events.size(), 0u);
}

TEST(WaitFormTest, WaitsUntilAcceptedAndEveryKeyCancels) {
  QWidget parent;
  TWaitForm form(&parent);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Сетевая игра"));
  EXPECT_EQ(form.height(), 85);
  ASSERT_GE(form.width(), 208) << "or wider for its caption";
  // Half the extra width goes to the left of the layout. At a width of 240 the shift is 16, which
  // puts the label at x 32 and the button at x 80; at 208 it is 0.
  const int shift = (form.width() - 208) / 2;  // the layout in the middle
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Ожидание второго игрока..."));
  EXPECT_EQ(form.Label1->pos(), QPoint(16 + shift, 16));
  EXPECT_GE(form.Label1->width(), form.Label1->fontMetrics().horizontalAdvance(form.Label1->text()));  // the whole text
  EXPECT_EQ(form.Label1->font().pointSize(), 10);
  EXPECT_EQ(form.Button1->text(), QStringLiteral("Отмена"));
  EXPECT_EQ(form.Button1->geometry(), QRect(64 + shift, 48, 75, 25));

  // Opened, not run: the form answers while nothing waits beneath it.
  const auto run = [&](const std::function<void()>& action) {
    // open() returns at once and clears the last result, so the same form can be used for all five
    // endings.
    form.open();
    EXPECT_TRUE(form.isVisible());
    action();
    // Rejected is 0, which is also the value open() resets the result to, so it is the hidden form
    // that proves the action ended the wait.
    EXPECT_FALSE(form.isVisible());
    return form.result();
  };
  EXPECT_EQ(run([&] { form.accept(); }), QDialog::Accepted);  // the second player arrived
  EXPECT_EQ(run([&] { QTest::keyClick(&form, Qt::Key_Escape); }), QDialog::Rejected);
  // Return must cancel like Escape: only accept(), called from code, ends the wait with Accepted.
  EXPECT_EQ(run([&] { QTest::keyClick(&form, Qt::Key_Return); }), QDialog::Rejected);
  EXPECT_EQ(run([&] { form.Button1->click(); }), QDialog::Rejected);
  EXPECT_EQ(run([&] { form.close(); }), QDialog::Rejected);
}

}  // namespace
}  // namespace bramblox::testing
