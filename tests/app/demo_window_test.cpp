// The demo in the real window: started from the menu, stopped by a click on
// the field, and the window closed while it plays.

#include <QApplication>
#include <functional>
#include <utility>

#include "window_fixture.h"

namespace bramblox::testing {
namespace {

class DemoWindow : public WindowTest {
 protected:
  void StartDemo() {
    state().Random.seed(2);  // a demo game that ends after 141 moves
    window->N13->trigger();
    EXPECT_TRUE(state().DemoRunning);
    EXPECT_EQ(window->delays.size(), 0u) << "the command returns before the first move";
  }
  // Runs the action inside the given pause of the demo, as an event handled
  // in the middle of a move would.
  void DuringPause(int pause, std::function<void()> action) {
    window->pausesFirst = pause;
    window->duringMove = std::move(action);
  }
  void WaitForDemoEnd() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state().DemoRunning; }, 20000)) << "the demo did not end";
  }
};

TEST_F(DemoWindow, PlaysToTheEndWithTheComputersNames) {
  ModalAnswerer answer(Press(QMessageBox::Ok));
  StartDemo();
  WaitForDemoEnd();
  EXPECT_FALSE(state().GameActive);
  EXPECT_TRUE(state().ChipTotal[1] == 0 || state().ChipTotal[2] == 0);
  EXPECT_EQ(info().PlayerName(1), QStringLiteral("Комп 1"));
  EXPECT_EQ(info().PlayerName(2), QStringLiteral("Комп 2"));
  EXPECT_TRUE(answer.seen.empty()) << "the demo ends silently";
  EXPECT_TRUE(window->N8->isChecked()) << "the demo moves no mark";
}

TEST_F(DemoWindow, ClickOnTheFieldStopsIt) {
  int movesAtClick = 0;
  DuringPause(40, [&] {
    movesAtClick = state().TotalMoves;
    ClickSquare(5, 3);
  });
  StartDemo();
  WaitForDemoEnd();
  ASSERT_GT(movesAtClick, 0);
  EXPECT_LE(state().TotalMoves, movesAtClick + 1) << "stopped after the move in progress";
  EXPECT_LT(state().TotalMoves, 71) << "the whole game runs 71 moves of player 1";
  EXPECT_FALSE(state().GameActive);
}

TEST_F(DemoWindow, ClosingTheWindowDuringTheDemoEndsIt) {
  ModalAnswerer answer(Press(QMessageBox::No));
  DuringPause(20, [&] { window->close(); });
  StartDemo();
  WaitForDemoEnd();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(answer.seen.empty()) << "no question while the demo runs";
}

}  // namespace
}  // namespace bramblox::testing
