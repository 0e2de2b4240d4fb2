// The free game against the computer in the real window: the dialog's
// choice starts it and is kept in the settings, the computer thinks on a
// worker thread while the window goes on, and a new game or undo gives the
// thinking up, its late answer dropped. The game's rules are checked
// headless.

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

#include "app/display_settings.h"
#include "app/free_game_dialog.h"
#include "app/free_game_settings.h"
#include "app/user_settings.h"
#include "core/computer/skill_levels.h"
#include "core/rules/tournament_games.h"
#include "support/same_state.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

using Phase = GameController::Phase;

class FreeGameWindow : public WindowTest {
 protected:
  void SetUp() override {
    QSettings store = SettingsFile();
    for (const char* key : {"FreeGameRules", "FreeGameLevel", "FreeGameSeat"}) store.remove(QLatin1String(key));
    WindowTest::SetUp();
  }

  // The dialog from the menu, answered by choose; what it showed when opened.
  FreeGameSetup OpenDialog(const std::function<void(TFreeGameDialog&)>& choose) {
    FreeGameSetup shown;
    ModalAnswerer answer([&](QWidget* modal) {
      auto* dialog = dynamic_cast<TFreeGameDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      shown = {static_cast<std::uint8_t>(dialog->RuleSets->currentRow() + 1), dialog->Level->currentIndex(),
               static_cast<Player>(dialog->SecondSeat->isChecked() ? 2 : 1)};
      choose(*dialog);
    });
    window->PlayComputer->trigger();
    answer.Settle();
    EXPECT_EQ(answer.seen.size(), 1u);
    return shown;
  }

  void Start(const FreeGameSetup& setup) {
    OpenDialog([&](TFreeGameDialog& dialog) {
      dialog.RuleSets->setCurrentRow(setup.rules - 1);
      dialog.Level->setCurrentIndex(setup.level);
      (setup.personSeat == 1 ? dialog.FirstSeat : dialog.SecondSeat)->setChecked(true);
      dialog.OkButton->click();
    });
  }

  // Handles events until the computer has answered and its turn is shown;
  // false when that took too long.
  bool WaitForTheComputer() {
    QElapsedTimer clock;
    clock.start();
    while (window->Game().CurrentPhase() == Phase::ComputerThinking || window->Animating()) {
      if (clock.elapsed() > 20'000) return false;
      QTest::qWait(1);
    }
    return true;
  }

  // Until the worker given up has ended.
  bool WaitForTheWorker() {
    QElapsedTimer clock;
    clock.start();
    while (window->Thinking()) {
      if (clock.elapsed() > 20'000) return false;
      QTest::qWait(1);
    }
    QTest::qWait(1);  // its answer, queued to the window, delivered
    return true;
  }

  // The first square the person in the seat may play.
  Square OpenSquare(Player seat) {
    for (int i = 0; i < kSquares; ++i) {
      const Square s = SquareAtIndex(i);
      if (state().Field.at(s.Column, s.Row).Owner == Opponent(seat)) continue;
      if (seat == 1 && BorderForbidden(state().Progress.Game(), s.Column, s.Row)) continue;
      return s;
    }
    return {1, 1};
  }
};

TEST_F(FreeGameWindow, DialogStartsTheGameChosenAndNewGameStartsItAgain) {
  const FreeGameSetup chosen{6, 1, 2};
  Start(chosen);
  EXPECT_EQ(window->Game().Kind(), GameKind::AgainstComputer);
  EXPECT_TRUE(window->PlayComputer->isChecked());
  EXPECT_FALSE(window->N8->isChecked());
  EXPECT_EQ(ReadFreeGameSetup(), chosen);
  // The computer, player 1 here, moves first on its worker.
  ASSERT_TRUE(WaitForTheComputer());
  EXPECT_EQ(state().ChipTotal[1], 2);
  // A few turns: the person's double move, each answered.
  for (int turn = 0; turn < 3 && window->Game().CurrentPhase() == Phase::PersonToMove; ++turn) {
    for (int move = 0; move < 2; ++move) {
      const Square s = OpenSquare(2);
      ClickSquare(s.Column, s.Row);
    }
    ASSERT_TRUE(WaitForTheComputer());
  }
  ASSERT_EQ(window->Game().CurrentPhase(), Phase::PersonToMove);
  EXPECT_TRUE(window->Panel1->isEnabled());
  EXPECT_TRUE(window->UndoMove->isEnabled());

  // Opened again, the dialog shows the choice kept; cancelled, nothing
  // changes, the marks included.
  const GameState playing = state();
  EXPECT_EQ(OpenDialog([](TFreeGameDialog& dialog) { dialog.CancelButton->click(); }), chosen);
  EXPECT_TRUE(SameState(state(), playing));
  EXPECT_TRUE(window->PlayComputer->isChecked());

  // New game: asked, then the same free game from its start, no dialog.
  ModalAnswerer yes(Press(QMessageBox::Yes));
  window->N3->trigger();
  yes.Settle();
  ASSERT_EQ(yes.seen.size(), 1u);
  EXPECT_FALSE(yes.seen[0].text.isEmpty()) << "the give-up question";
  EXPECT_EQ(window->Game().FreeGame(), chosen);
  ASSERT_TRUE(WaitForTheComputer());
  EXPECT_EQ(state().ChipTotal[1], 2);
  EXPECT_EQ(state().ChipTotal[2], 1);
}

// Tab and Shift+Tab reach the seat group at its chosen seat, whichever it
// is, so that Space there keeps the choice; the arrows still choose.
TEST_F(FreeGameWindow, TabReachesTheSeatsAtTheChosenOne) {
  for (const Player seat : {Player{1}, Player{2}}) {
    OpenDialog([&](TFreeGameDialog& dialog) {
      QRadioButton* chosen = seat == 1 ? dialog.FirstSeat : dialog.SecondSeat;
      QRadioButton* other = seat == 1 ? dialog.SecondSeat : dialog.FirstSeat;
      chosen->setChecked(true);
      dialog.Level->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(dialog.Level, Qt::Key_Tab);
      EXPECT_EQ(dialog.focusWidget(), chosen) << "seat " << int(seat);
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
      EXPECT_TRUE(chosen->isChecked()) << "seat " << int(seat);
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(dialog.focusWidget(), dialog.OkButton) << "the other seat is no stop: " << int(seat);
      QTest::keyClick(dialog.OkButton, Qt::Key_Backtab);
      EXPECT_EQ(dialog.focusWidget(), chosen) << "seat " << int(seat);
      // An arrow chooses the other seat, which Tab then reaches.
      QTest::keyClick(chosen, seat == 1 ? Qt::Key_Down : Qt::Key_Up);
      EXPECT_TRUE(other->isChecked());
      dialog.Level->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(dialog.Level, Qt::Key_Tab);
      EXPECT_EQ(dialog.focusWidget(), other) << "seat " << int(seat);
      dialog.CancelButton->click();
    });
  }
}

TEST_F(FreeGameWindow, WhileTheComputerThinksTheFieldIgnoresClicksAndNewGameGivesItUp) {
  Start({1, HighestLevel(), 1});
  ClickSquare(5, 3);
  ASSERT_EQ(window->Game().CurrentPhase(), Phase::ComputerThinking);
  EXPECT_FALSE(window->Panel1->isEnabled());
  EXPECT_TRUE(window->N3->isEnabled());
  EXPECT_TRUE(window->UndoMove->isEnabled());
  const GameState thinking = state();
  ClickSquare(4, 4);
  EXPECT_TRUE(SameState(state(), thinking));

  ModalAnswerer yes(Press(QMessageBox::Yes));
  window->N3->trigger();
  yes.Settle();
  ASSERT_EQ(window->Game().CurrentPhase(), Phase::PersonToMove);
  const GameState fresh = state();
  EXPECT_EQ(fresh.ChipTotal[1] + fresh.ChipTotal[2], 2);
  ASSERT_TRUE(WaitForTheWorker());
  EXPECT_TRUE(SameState(state(), fresh)) << "the late answer was played";
}

TEST_F(FreeGameWindow, UndoWhileTheComputerThinksTakesTheMoveBack) {
  Start({3, HighestLevel(), 1});
  const GameState before = state();
  ClickSquare(5, 3);
  ASSERT_EQ(window->Game().CurrentPhase(), Phase::ComputerThinking);
  window->UndoMove->trigger();
  EXPECT_EQ(window->Game().CurrentPhase(), Phase::PersonToMove);
  EXPECT_TRUE(SameState(state(), before));
  ASSERT_TRUE(WaitForTheWorker());
  EXPECT_TRUE(SameState(state(), before)) << "the late answer was played";
  // The move again, and this time the answer comes.
  ClickSquare(5, 3);
  ASSERT_TRUE(WaitForTheComputer());
  EXPECT_EQ(window->Game().CurrentPhase(), Phase::PersonToMove);
  EXPECT_EQ(state().ChipTotal[1], 2);
  EXPECT_GE(state().ChipTotal[2], 2);
}

// The close box while the computer thinks: asked, then closed, the worker
// stopped and its answer dropped; the window is then destroyed without
// waiting for a search to run out its budget.
TEST_F(FreeGameWindow, ClosingWhileTheComputerThinksEndsTheGame) {
  Start({7, HighestLevel(), 1});
  ClickSquare(5, 3);
  ASSERT_EQ(window->Game().CurrentPhase(), Phase::ComputerThinking);
  const GameState thinking = state();
  ModalAnswerer yes(Press(QMessageBox::Yes));
  window->close();
  yes.Settle();
  EXPECT_EQ(yes.seen.size(), 1u);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->Game().CurrentPhase(), Phase::Closing);
  ASSERT_TRUE(WaitForTheWorker());
  EXPECT_TRUE(SameState(state(), thinking)) << "the late answer was played";
  window.reset();
}

// Each stored value stands alone: a bad one is its default, the others kept.
TEST(FreeGameSettings, ABadStoredValueIsItsDefault) {
  const struct {
    const char* rules;
    const char* level;
    const char* seat;
    FreeGameSetup read;
  } cases[] = {
      {"5", "3", "2", {5, 3, 2}},   {"0", "3", "2", {1, 3, 2}},          {"8", "3", "2", {1, 3, 2}},
      {"261", "3", "2", {1, 3, 2}},  // 5 beyond a byte
      {"5", "-1", "2", {5, 0, 2}},  {"5", "4294967296", "2", {5, 0, 2}}, {"5", "99", "2", {5, 0, 2}},
      {"5", "3", "3", {5, 3, 1}},   {"5", "3", "two", {5, 3, 1}},        {"", "", "", {}},
  };
  for (const auto& c : cases) {
    {
      QSettings store = SettingsFile();
      store.setValue(QStringLiteral("FreeGameRules"), QString::fromLatin1(c.rules));
      store.setValue(QStringLiteral("FreeGameLevel"), QString::fromLatin1(c.level));
      store.setValue(QStringLiteral("FreeGameSeat"), QString::fromLatin1(c.seat));
    }
    EXPECT_EQ(ReadFreeGameSetup(), c.read) << c.rules << " " << c.level << " " << c.seat;
  }
  WriteFreeGameSetup({7, HighestLevel(), 2});
  EXPECT_EQ(ReadFreeGameSetup(), (FreeGameSetup{7, HighestLevel(), 2}));
}

}  // namespace
}  // namespace bramblox::testing
