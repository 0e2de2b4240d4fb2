// Playing by keys: the arrow keys move a cursor over the field and Space or
// Enter plays the square under it, with the same checks as a click.

#include <random>
#include <utility>

#include "app/field_cursor.h"
#include "core/computer/look_ahead.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

class KeyboardPlay : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void Key(Qt::Key key) { QTest::keyClick(window.get(), key); }
  // Walks the cursor to the square by arrow keys.
  void WalkTo(Square square) {
    while (window->FieldCursor->At().Column < square.Column) Key(Qt::Key_Right);
    while (window->FieldCursor->At().Column > square.Column) Key(Qt::Key_Left);
    while (window->FieldCursor->At().Row < square.Row) Key(Qt::Key_Down);
    while (window->FieldCursor->At().Row > square.Row) Key(Qt::Key_Up);
  }
};

TEST_F(KeyboardPlay, AWholeTwoPlayerGameByKeysAlone) {
  StartTwoPlayerGame();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_FALSE(window->FieldCursor->isVisible()) << "hidden until the keyboard is used";
  Key(Qt::Key_Space);
  EXPECT_TRUE(window->FieldCursor->isVisible());
  EXPECT_EQ(state().TotalMoves, 0) << "the first key only shows the cursor";

  ModalAnswerer answer(Press(QMessageBox::Ok));
  // Red plays as the computer would, on a copy of the game; blue picks any
  // square it may use. Red soon wins.
  std::mt19937 dice(7);
  int moves = 0;
  for (; window->Game().GameActive() && moves < 400; ++moves) {
    const Player mover = state().Position.CurrentPlayer;
    std::optional<Square> square;
    if (mover == 1) {
      GameState trial = state();
      square = ChooseComputerMove(trial, 1);
    } else {
      do {
        square =
            Square{static_cast<std::uint8_t>(dice() % kColumns + 1), static_cast<std::uint8_t>(dice() % kRows + 1)};
      } while (state().Position.Field.at(square->Column, square->Row).Owner == 1);
    }
    ASSERT_TRUE(square.has_value());
    WalkTo(*square);
    Key(moves % 2 == 0 ? Qt::Key_Space : Qt::Key_Return);
    answer.Settle();
    ASSERT_TRUE(state().Position.CurrentPlayer != mover || !window->Game().GameActive())
        << "move " << moves << " was played";
  }
  EXPECT_FALSE(window->Game().GameActive()) << "the game ended after " << moves << " moves";
  ASSERT_EQ(answer.seen.size(), 1u);
  EXPECT_TRUE(answer.seen[0].text.startsWith(QStringLiteral("Игра окончена!")));
}

// The first key of any kind shows the cursor where it stands; only the next
// arrow moves it. The cursor starts in the middle of the field and, once a
// click has hidden it, comes back where it was left.
TEST_F(KeyboardPlay, TheFirstArrowOnlyShowsTheCursor) {
  using Place = std::pair<int, int>;  // column, row
  const auto at = [this] { return Place{window->FieldCursor->At().Column, window->FieldCursor->At().Row}; };
  struct Arrow {
    Qt::Key key;
    Place next;
  };
  const Arrow kArrows[] = {
      {Qt::Key_Left, {4, 3}}, {Qt::Key_Right, {6, 3}}, {Qt::Key_Up, {5, 2}}, {Qt::Key_Down, {5, 4}}};
  StartTwoPlayerGame();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  for (const Arrow& arrow : kArrows) {
    ASSERT_FALSE(window->FieldCursor->isVisible());
    ASSERT_EQ(at(), Place(5, 3));
    Key(arrow.key);
    EXPECT_TRUE(window->FieldCursor->isVisible()) << arrow.key;
    EXPECT_EQ(at(), Place(5, 3)) << arrow.key << " moved the cursor before it showed";
    Key(arrow.key);
    EXPECT_EQ(at(), arrow.next) << arrow.key;
    WalkTo({5, 3});
    ClickPanel(1, 1);  // a click on the border hides the cursor and plays nothing
  }
  EXPECT_EQ(state().TotalMoves, 0);

  WalkTo({2, 6});
  ClickSquare(3, 3);
  Key(Qt::Key_Up);
  EXPECT_EQ(at(), Place(2, 6)) << "back where it was left";
}

TEST_F(KeyboardPlay, KeysMakeTheSameChecksAsAClick) {
  StartTwoPlayerGame();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  WalkTo({9, 6});  // the opponent's square
  Key(Qt::Key_Space);
  EXPECT_EQ(state().Position.CurrentPlayer, 1) << "the opponent's square is ignored";
  EXPECT_EQ(state().Position.Field.at(9, 6), (TCell{2, 1}));
  for (int i = 0; i < 12; ++i) Key(Qt::Key_Right);
  EXPECT_EQ(window->FieldCursor->At().Column, 9) << "the cursor stays on the field";
  ClickSquare(2, 2);
  EXPECT_FALSE(window->FieldCursor->isVisible()) << "a mouse click hides it";
  EXPECT_EQ(state().Position.Field.at(2, 2), (TCell{1, 1})) << "mouse play unchanged";
}

}  // namespace
}  // namespace bramblox::testing
