// The demo in the real window: started from the menu, stopped by a click on
// the field, and the window closed while it plays.

#include <QApplication>

#include "window_fixture.h"

namespace bramblox::testing {
namespace {

class DemoWindow : public WindowTest {
 protected:
  void StartDemo() {
    window->SetDelayScale(0.02);  // every move shown on its timer, fast
    window->Game().SeedDice(2);   // a demo game that ends after 141 moves
    window->N13->trigger();
    EXPECT_TRUE(window->Game().DemoRunning());
    EXPECT_TRUE(window->Animating()) << "the command returns while its first move is shown";
  }
  // Waits until player 1 has made that many moves, in the middle of the next.
  void WaitForMoves(int moves) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().TotalMoves >= moves && window->Animating(); }, 20000));
  }
  void WaitForDemoEnd() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Game().DemoRunning(); }, 20000)) << "the demo did not end";
  }
};

TEST_F(DemoWindow, PlaysToTheEndWithTheComputersNames) {
  ModalAnswerer answer(Press(QMessageBox::Ok));
  StartDemo();
  WaitForDemoEnd();
  EXPECT_FALSE(window->Game().GameActive());
  EXPECT_TRUE(state().Position.ChipTotal[1] == 0 || state().Position.ChipTotal[2] == 0);
  EXPECT_EQ(info().PlayerName(1), QStringLiteral("Комп 1"));
  EXPECT_EQ(info().PlayerName(2), QStringLiteral("Комп 2"));
  EXPECT_TRUE(answer.seen.empty()) << "the demo ends silently";
  EXPECT_TRUE(window->N8->isChecked()) << "the demo moves no mark";
}

TEST_F(DemoWindow, ClickOnTheFieldStopsIt) {
  StartDemo();
  WaitForMoves(20);
  const int movesAtClick = state().TotalMoves;
  ClickSquare(5, 3);
  WaitForDemoEnd();
  ASSERT_GT(movesAtClick, 0);
  EXPECT_LE(state().TotalMoves, movesAtClick + 1) << "stopped after the move in progress";
  EXPECT_LT(state().TotalMoves, 71) << "the whole game runs 71 moves of player 1";
  EXPECT_FALSE(window->Game().GameActive());
}

TEST_F(DemoWindow, ClosingTheWindowDuringTheDemoEndsIt) {
  ModalAnswerer answer(Press(QMessageBox::No));
  StartDemo();
  WaitForMoves(10);
  window->close();
  WaitForDemoEnd();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(answer.seen.empty()) << "no question while the demo runs";
}

}  // namespace
}  // namespace bramblox::testing
