// Two game windows in one process play a whole network game over loopback:
// one creates the session in the connection dialog and waits, the other
// finds it and joins; every move crosses the network and both end alike.

#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <random>

#include "app/connection_dialog.h"
#include "app/wait_form.h"
#include "core/computer/look_ahead.h"
#include "net/dxplay.h"
#include "net/session_fixture.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

class NetworkWindows : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    guest = std::make_unique<TestWindow>();
    guest->SetDelayScale(0);
    guest->show();
    for (TForm1* w : {static_cast<TForm1*>(window.get()), static_cast<TForm1*>(guest.get())}) {
      w->DXPlay1->DiscoveryPort = discovery;
      w->DXPlay1->Finder().SetBroadcastAddresses({QHostAddress(QStringLiteral("127.255.255.255"))});
    }
  }

  // Answers every modal window of both: the host's connection dialog creates
  // the session, its waiting window lets the guest join from its own dialog,
  // and the message boxes are noted and closed. The dialogs are opened, not
  // run: each window goes on beneath its own.
  ModalAnswerer::Policy Answering() {
    return [this](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        (box->parentWidget() == guest.get() ? guestBoxes : hostBoxes).push_back(box->text());
        box->button(QMessageBox::Ok)->click();
        return;
      }
      if (dynamic_cast<TWaitForm*>(modal)) {
        EXPECT_EQ(modal->windowModality(), Qt::WindowModal);
        EXPECT_EQ(window->Game().CurrentPhase(), GameController::Phase::WaitingForPeer);
        // The guest's dialog opens at once and is answered while the host
        // waits; the wait ends by itself when the guest is in.
        guest->N10->trigger();
        ASSERT_TRUE(guest->ConnectionDialog->isVisible());
        Join(*guest->ConnectionDialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !modal->isVisible(); }, 5000)) << "the guest never arrived";
        return;
      }
      auto* dialog = dynamic_cast<TConnectionDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->ForwardButton->click();
      dialog->NewGameButton->setChecked(true);
      dialog->ForwardButton->click();
      dialog->SessionNameEdit->setText(QStringLiteral("Партия"));
      dialog->HostPlayerEdit->setText(QStringLiteral("Маша"));
      dialog->PortEdit->setValue(FreePort());
      dialog->ForwardButton->click();
    };
  }
  // The guest finds the session on its page of open sessions and joins it.
  static void Join(TConnectionDialog& dialog) {
    dialog.ForwardButton->click();
    dialog.JoinGameButton->setChecked(true);
    dialog.ForwardButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.SessionList->count() == 1; }, 5000));
    dialog.SessionList->setCurrentRow(0);
    dialog.JoinPlayerEdit->setText(QStringLiteral("Петя"));
    dialog.ForwardButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000)) << "the host answered";
  }
  // Both games start once the guest is in.
  void Start() {
    window->N10->trigger();
    EXPECT_EQ(window->Game().CurrentPhase(), GameController::Phase::Connecting) << "the menu item returned at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Game().GameActive() && guest->Game().GameActive(); }, 10000));
  }

  const quint16 discovery = FreePort();
  std::unique_ptr<TestWindow> guest;
  std::vector<QString> hostBoxes, guestBoxes;
};

TEST_F(NetworkWindows, PlayAWholeGameAndEndAlike) {
  ModalAnswerer answer(Answering());
  Start();
  const GameState& h = state();
  const GameState& g = guest->State();
  const GameController& hostGame = window->Game();
  const GameController& guestGame = guest->Game();
  ASSERT_TRUE(hostGame.NetworkGame() && hostGame.GameActive()) << "the host's game starts once the guest is in";
  ASSERT_TRUE(guestGame.NetworkGame() && guestGame.GameActive());
  EXPECT_EQ(h.LocalPlayer, 1);
  EXPECT_EQ(g.LocalPlayer, 2);
  for (TestWindow* w : {window.get(), guest.get()}) {
    EXPECT_EQ(w->InfoPanel->PlayerName(1), QStringLiteral("Маша"));
    EXPECT_EQ(w->InfoPanel->PlayerName(2), QStringLiteral("Петя"));
    EXPECT_TRUE(w->N10->isChecked());
  }

  // Red plays as the computer would; blue picks any square it may use.
  std::mt19937 dice(11);
  for (int moves = 0; hostGame.GameActive() && moves < 400; ++moves) {
    const Player mover = h.Position.CurrentPlayer;
    ASSERT_EQ(g.Position.CurrentPlayer, mover) << "both sides agree whose turn it is";
    TestWindow& side = mover == 1 ? *window : *guest;
    TestWindow& other = mover == 1 ? *guest : *window;
    GameState trial = side.State();
    std::optional<Square> square = ChooseComputerMove(trial, mover);
    if (mover == 2) {
      do {
        square =
            Square{static_cast<std::uint8_t>(dice() % kColumns + 1), static_cast<std::uint8_t>(dice() % kRows + 1)};
      } while (trial.Position.Field.at(square->Column, square->Row).Owner == 1);
    }
    // The side whose turn it is not ignores clicks.
    QTest::mouseClick(other.Panel1, Qt::LeftButton, Qt::NoModifier, QPoint(40 * 5 - 18, 40 * 3 - 18));
    ASSERT_EQ(other.State().Position.CurrentPlayer, mover);
    QTest::mouseClick(side.Panel1, Qt::LeftButton, Qt::NoModifier,
                      QPoint(40 * square->Column - 18, 40 * square->Row - 18));
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.State().Position.Field == side.State().Position.Field; }, 5000))
        << "move " << moves << " reached the other side";
  }
  EXPECT_FALSE(hostGame.GameActive());
  EXPECT_FALSE(guestGame.GameActive());
  EXPECT_EQ(h.Position.Field, g.Position.Field);
  EXPECT_EQ(h.Position.Score[1], g.Position.Score[1]);
  EXPECT_EQ(h.Position.Score[2], g.Position.Score[2]);
  ASSERT_EQ(hostBoxes.size(), 1u);
  ASSERT_EQ(guestBoxes.size(), 1u);
  EXPECT_EQ(hostBoxes[0], guestBoxes[0]) << "the same winner on both sides";
  EXPECT_TRUE(hostBoxes[0].endsWith(QStringLiteral("Маша")));
}

TEST_F(NetworkWindows, APeerThatLeavesDuringTheGameIsTold) {
  ModalAnswerer answer(Answering());
  Start();
  guest->DXPlay1->CloseSession();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Game().GameActive(); }, 5000));
  ASSERT_EQ(hostBoxes.size(), 1u);
  EXPECT_EQ(hostBoxes[0], QStringLiteral("Петя отсоединился."));
}

// Nothing waits beneath the dialogs: the host's Cancel of its wait comes
// back as a verb, and the window may close while its session opens or
// while it waits, the session then closed with it.
TEST_F(NetworkWindows, TheWaitIsCancelledAndTheWindowClosesWhileConnecting) {
  const auto host = [&](TestWindow& w) {
    w.N10->trigger();
    ASSERT_TRUE(w.ConnectionDialog->isVisible()) << "opened by the menu item, which returned";
    EXPECT_EQ(w.Game().CurrentPhase(), GameController::Phase::Connecting);
    TConnectionDialog& dialog = *w.ConnectionDialog;
    dialog.ForwardButton->click();
    dialog.NewGameButton->setChecked(true);
    dialog.ForwardButton->click();
    dialog.SessionNameEdit->setText(QStringLiteral("Партия"));
    dialog.HostPlayerEdit->setText(QStringLiteral("Маша"));
    dialog.PortEdit->setValue(FreePort());
    dialog.ForwardButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.WaitForm->isVisible(); }, 5000));
    EXPECT_EQ(w.Game().CurrentPhase(), GameController::Phase::WaitingForPeer);
  };
  host(*window);
  window->WaitForm->Button1->click();
  EXPECT_FALSE(window->WaitForm->isVisible());
  EXPECT_EQ(window->Game().CurrentPhase(), GameController::Phase::NoGame);
  EXPECT_TRUE(window->DXPlay1->OpenFlag()) << "the session stays open";
  EXPECT_FALSE(window->Game().GameActive());

  host(*window);
  EXPECT_TRUE(window->close()) << "closed while the host waits";
  EXPECT_EQ(window->Game().CurrentPhase(), GameController::Phase::Closing);

  guest->N10->trigger();
  ASSERT_TRUE(guest->ConnectionDialog->isVisible());
  EXPECT_TRUE(guest->close()) << "closed while its dialog is open";
  EXPECT_EQ(guest->Game().CurrentPhase(), GameController::Phase::Closing);
  guest.reset();  // the dialog put away with the window's session
  window.reset();
}

}  // namespace
}  // namespace bramblox::testing
