// The game menu's "Просмотр": its items and keys, offered where the game
// allows a step, and an opened game gone through by them.

#include <QAction>
#include <QMenu>
#include <set>

#include "app/field_cursor.h"
#include "app/replay_menu.h"
#include "support/game_records.h"
#include "support/scripted_front_end.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

// Opens a recorded tournament in the window and keeps copies of three of its positions, so that
// tests can step through the replay and compare the window's state with what was played.
class ReplayWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->activateWindow();
    // Qt fires a window's shortcuts only while that window is active, so keys sent earlier would
    // be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // A tournament played four turns in with no window, written down and
  // opened in the window (as "Открыть игру…" would).
  void OpenTournament() {
    HeadlessGame played;
    // A fixed seed makes the computer's answers the same on every run.
    played.game.SeedDice(2026);
    played.game.ChooseMode(PlayMode::Single);
    // A copy, taken before the first click; the game goes on changing its own state.
    start = played.state;
    for (const Square s : {Square{1, 1}, Square{1, 1}, Square{1, 2}, Square{1, 1}}) {
      ASSERT_TRUE(played.game.ClickSquare(s));
      // Copies until the held position has a nonzero MoveNumber, then leaves it alone, so later
      // turns do not overwrite the first one.
      if (afterFirst.Position.MoveNumber == 0) afterFirst = played.state;
    }
    end = played.state;
    ASSERT_EQ(window->Game().OpenRecord(testing::WrittenDown(played.game)), std::nullopt);
  }

  ReplayMenu& replay() { return *window->Replay; }
  // Ordered as start, back, forward, end: {true, true, false, false} is what stands at the end of
  // a game, {false, false, true, true} at its start.
  std::vector<bool> Offered() {
    return {replay().ToStart->isEnabled(), replay().StepBack->isEnabled(), replay().StepForward->isEnabled(),
            replay().ToEnd->isEnabled()};
  }
  // The field shows the position the game holds.
  void ExpectFieldShowsTheGame() {
    // Looks up the picture for each cell of the state afresh and compares it with the one on the
    // panel, so a square left undrawn after a step is found.
    const TFieldPictures pictures;
    for (int i = 0; i < kSquares; ++i) {
      const Square s = SquareAtIndex(i);
      EXPECT_EQ(window->Panel1->FieldImage(s.Column, s.Row)->Picture(),
                pictures.Picture(PictureName(state().Position.Field.at(s.Column, s.Row))))
          << int{s.Column} << "," << int{s.Row};
    }
  }
  // Sent to the window, not to the field, so that it reaches the menu's shortcuts.
  void Key(Qt::Key key) { QTest::keyClick(window.get(), key); }

  GameState start, afterFirst, end;
};

TEST_F(ReplayWindow, TheFourStepsHaveKeysOfTheirOwn) {
  EXPECT_EQ(replay().Menu->title(), QStringLiteral("Прос&мотр"));
  EXPECT_EQ(window->N1->actions().indexOf(replay().Menu->menuAction()),
            window->N1->actions().indexOf(window->RedoMove) + 1);
  struct Item {
    const QAction* action;
    const char* caption;
    Qt::Key key;
  };
  const Item items[] = {{replay().ToStart, "&В начало", Qt::Key_Home},
                        {replay().StepBack, "Ход &назад", Qt::Key_PageUp},
                        {replay().StepForward, "Ход в&перёд", Qt::Key_PageDown},
                        {replay().ToEnd, "В &конец", Qt::Key_End}};
  // Stops here if the count differs, as the loop below indexes the actions.
  ASSERT_EQ(replay().Menu->actions().size(), 4);
  for (std::size_t i = 0; i < std::size(items); ++i) {
    EXPECT_EQ(replay().Menu->actions()[static_cast<qsizetype>(i)], items[i].action);
    EXPECT_EQ(items[i].action->text(), QString::fromUtf8(items[i].caption));
    EXPECT_EQ(items[i].action->shortcut(), QKeySequence(items[i].key));
    EXPECT_FALSE(items[i].action->isEnabled()) << "nothing to go through yet";
  }
  // No two items share a key, and none takes one of the field's cursor.
  std::set<QString> keys = {QKeySequence(Qt::Key_Left).toString(),  QKeySequence(Qt::Key_Right).toString(),
                            QKeySequence(Qt::Key_Up).toString(),    QKeySequence(Qt::Key_Down).toString(),
                            QKeySequence(Qt::Key_Space).toString(), QKeySequence(Qt::Key_Return).toString(),
                            QKeySequence(Qt::Key_Enter).toString()};
  // The search goes through all descendants, so an action added anywhere in the window is checked
  // too. The insertion fails when its key is already in the set.
  for (const QAction* action : window->findChildren<QAction*>()) {
    // Actions without a key would all give the same empty string and look like duplicates.
    if (action->shortcut().isEmpty()) continue;
    EXPECT_TRUE(keys.insert(action->shortcut().toString()).second) << action->shortcut().toString().toStdString();
  }
}

TEST_F(ReplayWindow, AnOpenedTournamentGoneThroughByTheItemsAndTheirKeys) {
  // An ASSERT inside the helper leaves only the helper, so the test must stop itself.
  ASSERT_NO_FATAL_FAILURE(OpenTournament());
  EXPECT_EQ(Offered(), (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(window->Panel1->isEnabled());

  replay().StepBack->trigger();
  EXPECT_EQ(Offered(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(window->Panel1->isEnabled()) << "looked at only, away from its end";
  ExpectFieldShowsTheGame();

  Key(Qt::Key_Home);
  EXPECT_EQ(state().Position.Field, start.Position.Field);
  EXPECT_EQ(Offered(), (std::vector<bool>{false, false, true, true}));
  // The total is asked of the game, so the title is checked without fixing how many steps the
  // tournament has.
  const GameController::StepCount steps = window->Game().ShownStep();
  EXPECT_EQ(steps.shown, 0u);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Bramblox — ход 0 из %1").arg(steps.total))
      << "the window says which step it shows";
  ExpectFieldShowsTheGame();

  // With the scale at 0 the step would be over before Animating could be asked.
  window->SetDelayScale(1);
  Key(Qt::Key_PageDown);
  ASSERT_TRUE(window->Animating()) << "the step is shown as it was played";
  EXPECT_EQ(Offered(), (std::vector<bool>{true, true, true, true})) << "each finishes the showing first";
  EXPECT_FALSE(window->UndoMove->isEnabled());
  // The showing must finish before the state is compared with the first turn.
  ASSERT_TRUE(WaitForTheTurn(*window));
  window->SetDelayScale(0);
  EXPECT_EQ(state().Position.Field, afterFirst.Position.Field) << "the person's move and the computer's answer";
  ExpectFieldShowsTheGame();

  // A step asked for while one is shown: that one ends at once, then the
  // next is taken, and the field shows where they end.
  Key(Qt::Key_Home);
  window->SetDelayScale(1);
  Key(Qt::Key_PageDown);
  ASSERT_TRUE(window->Animating());
  // Counting from the start, the first key begins step 1, this one ends that showing and begins
  // step 2, and the step back ends that and returns to 1, which is afterFirst.
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageUp);
  EXPECT_FALSE(window->Animating()) << "the step back is taken at once";
  window->SetDelayScale(0);
  EXPECT_EQ(state().Position.Field, afterFirst.Position.Field) << "forward, forward, back";
  ExpectFieldShowsTheGame();

  Key(Qt::Key_End);
  EXPECT_EQ(state().Position.Field, end.Position.Field);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Bramblox")) << "at its end";
  EXPECT_EQ(Offered(), (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(window->Panel1->isEnabled()) << "played on from its end";
  ExpectFieldShowsTheGame();
  EXPECT_FALSE(window->FieldCursor->isVisible()) << "the keys are not the cursor's";
}

TEST_F(ReplayWindow, ATwoPlayerGameIsPlayedOnFromAStep) {
  StartTwoPlayerGame();
  // Players 1 and 2 alternate, so the squares are player 1's, player 2's and player 1's again.
  for (const Square s : {Square{5, 3}, Square{4, 4}, Square{5, 3}}) ClickSquare(s.Column, s.Row);
  ASSERT_EQ(state().Position.MoveNumber, 2);
  EXPECT_EQ(Offered(), (std::vector<bool>{true, true, false, false})) << "a game that takes turns back";
  Key(Qt::Key_PageUp);
  Key(Qt::Key_PageUp);
  // Of three moves two are taken back, leaving one made, so player 2 is to move.
  EXPECT_EQ(state().Position.CurrentPlayer, 2);
  EXPECT_TRUE(window->Panel1->isEnabled());
  ClickSquare(3, 4);
  // This square was not used before, so the single piece of player 2 can come only from the new
  // move.
  EXPECT_EQ(state().Position.Field.at(3, 4), (TCell{2, 1}));
  EXPECT_FALSE(replay().StepForward->isEnabled()) << "the rest of the game dropped";
}

}  // namespace
}  // namespace bramblox::testing
