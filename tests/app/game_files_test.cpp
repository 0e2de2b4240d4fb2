// Saved games through the window's menu: the file chosen (no real dialog),
// the game saved and opened again, bad files and failed saves told.

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_texts.h"
#include "app/window_fixture.h"
#include "support/game_records.h"
#include "support/same_state.h"

namespace bramblox::testing {
namespace {

// Both file dialogs of the window are replaced by lambdas that return chosen. They read it at the
// moment of the call, so a test sets chosen first, then triggers SaveGame or OpenGame, and may
// point it elsewhere between the two.
class GameFilesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->FileChooser = {[this](QWidget*) { return chosen; }, [this](QWidget*) { return chosen; }};
  }
  // The path goes over to Qt as UTF-16, so a Cyrillic name such as партия.bramblox arrives whole.
  QString PathIn(const char* name) const { return QString::fromStdU16String((files.path() / name).u16string()); }

  TempDir files;
  QString chosen;  // what the player picks in the dialog
};

TEST_F(GameFilesTest, SavedGameOpensAgainInPlaceOfTheRunningOne) {
  StartTwoPlayerGame(QStringLiteral("Аня"), QStringLiteral("Борис"));
  ClickSquare(5, 3);
  ClickSquare(4, 4);
  // A copy, because state() gives access to the live game, which the turns below go on changing.
  const GameState saved = state();
  chosen = PathIn("партия.bramblox");
  {
    // No box is expected here, but one that came up would be answered and listed in seen, where
    // the check below finds it.
    ModalAnswerer answer(Press(QMessageBox::Ok));
    window->SaveGame->trigger();
    answer.Settle();
    EXPECT_TRUE(answer.seen.empty()) << "a save that worked says nothing";
  }
  ASSERT_TRUE(QFile::exists(chosen));

  {
    ModalAnswerer answer(Press(QMessageBox::Yes));
    window->N8->trigger();  // a tournament in its place
  }
  // A turn in the new game gives the refusal below something to keep: if the file were opened in
  // spite of No, this square would lose its chip.
  ClickSquare(2, 2);
  {
    ModalAnswerer answer(Press(QMessageBox::No));
    window->OpenGame->trigger();
    // The opening goes on after trigger() returns. Reading the boxes before it has ended could
    // miss the question.
    ASSERT_TRUE(WaitForTheOpening(*window));
    answer.Settle();
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_EQ(answer.seen[0].text, GiveUpText());
  }
  EXPECT_EQ(state().Field.at(2, 2), (TCell{1, 1})) << "No: the game goes on";
  {
    ModalAnswerer answer(Press(QMessageBox::Yes));
    window->OpenGame->trigger();
    ASSERT_TRUE(WaitForTheOpening(*window));
    answer.Settle();
    EXPECT_EQ(answer.seen.size(), 1u);
  }
  EXPECT_TRUE(SameState(state(), saved));
  EXPECT_EQ(info().PlayerName(1), QStringLiteral("Аня"));
  EXPECT_EQ(info().PlayerName(2), QStringLiteral("Борис"));
  EXPECT_TRUE(window->UndoMove->isEnabled()) << "its turns can be taken back";
  // The saved game holds two turns, (5, 3) by player 1 and (4, 4) by player 2, so the third
  // belongs to player 1 and a free square becomes {1, 1}.
  ClickSquare(5, 4);
  EXPECT_EQ(state().Field.at(5, 4), (TCell{1, 1})) << "play goes on, Аня to move";
}

TEST_F(GameFilesTest, TheFileNamedAtStartOpensWithoutAQuestion) {
  StartTwoPlayerGame(QStringLiteral("Аня"), QStringLiteral("Борис"));
  ClickSquare(5, 3);
  const GameState saved = state();
  chosen = PathIn("game.bramblox");
  window->SaveGame->trigger();

  // A second window beside the fixture's own. It shares no game with the first, so what it shows
  // must have come from the file.
  TestWindow started;  // the next start, given the file
  started.SetDelayScale(0);
  started.show();
  {
    ModalAnswerer answer(Press(QMessageBox::Ok));
    started.OpenGameAtStart(chosen);
    ASSERT_TRUE(WaitForTheOpening(started));
    answer.Settle();
    EXPECT_TRUE(answer.seen.empty());
  }
  EXPECT_TRUE(SameState(started.State(), saved));
  EXPECT_EQ(started.InfoPanel->PlayerName(2), QStringLiteral("Борис"));
  EXPECT_TRUE(started.N9->isChecked());

  TestWindow missing;
  ModalAnswerer answer(Press(QMessageBox::Ok));
  missing.OpenGameAtStart(PathIn("missing.bramblox"));
  ASSERT_TRUE(WaitForTheOpening(missing));
  answer.Settle();
  ASSERT_EQ(answer.seen.size(), 1u);
  // A full path was passed in, yet the message names the file without its folder.
  EXPECT_EQ(answer.seen[0].text, QStringLiteral("Игру из файла «missing.bramblox» не удалось открыть: файл не найден."))
      << "the file named, and said to be not found";
  EXPECT_FALSE(missing.Game().GameActive());
}

TEST_F(GameFilesTest, ABadFileIsToldAndChangesNothing) {
  // The description serves as the trace text and as the file's name in the temporary folder, so
  // each one must be a distinct and valid file name.
  struct Case {
    const char* description;
    std::string content;  // none: no file at all
    RecordFault fault;
  };
  const Case cases[] = {
      {"no file", {}, RecordFault::Unreadable},
      {"another program's file", "\x89PNG\r\n\x1a\n", RecordFault::Foreign},
      {"cut short", "bramblox game record 1\nrules 1\nmode two_players\n", RecordFault::CutShort},
  };
  StartTwoPlayerGame();
  ClickSquare(5, 3);
  const GameState before = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    chosen = PathIn(c.description);
    // The stream is a temporary that is closed at the end of this statement, so the content is on
    // disk before the window reads it. Binary mode keeps the line ends as written.
    if (!c.content.empty()) std::ofstream(files.path() / c.description, std::ios::binary) << c.content;
    // Made anew for each case, so that seen counts the boxes of this file alone.
    ModalAnswerer answer(Press(QMessageBox::Ok));
    window->OpenGame->trigger();
    ASSERT_TRUE(WaitForTheOpening(*window));
    answer.Settle();
    ASSERT_EQ(answer.seen.size(), 1u) << "no question about the running game, only the error";
    EXPECT_TRUE(answer.seen[0].hasIcon);
    EXPECT_EQ(answer.seen[0].text.toStdString(), OpenFileFaultText(chosen, c.fault).toStdString());
    EXPECT_TRUE(answer.seen[0].text.contains(QFileInfo(chosen).fileName())) << "the file is named";
    EXPECT_TRUE(SameState(state(), before));
    EXPECT_TRUE(window->Game().GameActive());
  }
}

TEST_F(GameFilesTest, AFailedSaveIsToldWithItsCauseNeverCalledASuccess) {
  StartTwoPlayerGame();
  ClickSquare(5, 3);
  // The pipe must exist before the save is tried. Opening a pipe for writing normally waits for a
  // reader, and there is none here, so a save that simply opened its target would hang instead of
  // reporting a cause.
  ASSERT_EQ(mkfifo((files.path() / "pipe.bramblox").c_str(), 0600), 0);
  const struct {
    const char* name;
    SaveCause cause;
  } cases[] = {{"no-such-folder/game.bramblox", SaveCause::NoFolder}, {"pipe.bramblox", SaveCause::NotAFile}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chosen = PathIn(c.name);
    ModalAnswerer answer(Press(QMessageBox::Ok));
    window->SaveGame->trigger();
    answer.Settle();
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_TRUE(answer.seen[0].hasIcon);
    EXPECT_EQ(answer.seen[0].text.toStdString(), GameSaveFailureText(c.cause).toStdString());
  }
  // The pipe is the sole entry: a failed save leaves no partial or temporary file behind, and the
  // missing folder was not created for it.
  EXPECT_EQ(files.Entries(), std::vector<std::string>{"pipe.bramblox"});
  // A save that wrote a new file and renamed it over the target would have put a regular file
  // here.
  EXPECT_TRUE(std::filesystem::is_fifo(files.path() / "pipe.bramblox")) << "the pipe is left as it was";
}

// A long saved game outside any game, written to the file, and the game it
// stands at once opened.
class LongGameFileTest : public GameFilesTest {
 protected:
  // The base class comes first, since it makes the window that the rest needs. The record is then
  // played through without a window to get end, and a short game is started in the window, so that
  // end and before differ and a test can tell which of them is showing.
  void SetUp() override {
    GameFilesTest::SetUp();
    // Long enough for the opening to be still running when trigger() returns, which
    // EventTurnsWhileOpening checks.
    record = EngineMoves(20'000);
    chosen = PathIn("long.bramblox");
    Write(record);
    HeadlessGame opened;
    ASSERT_EQ(opened.game.OpenRecord(record), std::nullopt);
    end = opened.state;
    StartTwoPlayerGame();
    ClickSquare(5, 3);
    before = state();
    // No progress box, however slow the machine, where the boxes are answered.
    window->Opening().SetProgressDelay(60'000);
  }
  // Opening the stream empties an earlier file of that name, so a test can call this again to
  // replace the record that SetUp wrote.
  void Write(const GameRecord& written) const {
    std::ofstream(files.path() / "long.bramblox", std::ios::binary) << WriteGameRecord(written);
  }
  // Counts the turns of the window's event loop while the game opens.
  int EventTurnsWhileOpening() {
    int turns = 0;
    QTimer beat;
    // A timer with interval 0 fires whenever the event loop comes round, so each beat is one turn
    // of the loop. Beats outside the opening add 0.
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] { turns += window->Opening().Running() ? 1 : 0; });
    beat.start();
    window->OpenGame->trigger();
    EXPECT_TRUE(window->Opening().Running()) << "played through off the window's thread";
    EXPECT_TRUE(SameState(state(), before)) << "nothing changes before it is checked";
    EXPECT_TRUE(WaitForTheOpening(*window));
    return turns;
  }

  GameRecord record;
  GameState end;     // where the record stands
  GameState before;  // the running game's
};

TEST_F(LongGameFileTest, OpensWhileTheWindowGoesOnThenAsksAboutTheRunningGame) {
  // Set up before the opening starts, since the question comes up as soon as the record has been
  // checked.
  ModalAnswerer answer(Press(QMessageBox::Yes));
  // An opening that held up the window's thread would leave the count at 0.
  EXPECT_GT(EventTurnsWhileOpening(), 10) << "the window handles its events meanwhile";
  answer.Settle();
  ASSERT_EQ(answer.seen.size(), 1u);
  EXPECT_EQ(answer.seen[0].text, GiveUpText()) << "asked once the record is found good";
  EXPECT_TRUE(SameState(state(), end));
  EXPECT_EQ(window->Game().Kind(), GameKind::None);
}

TEST_F(LongGameFileTest, ADamagedLongFileIsRefusedWithItsReason) {
  GameRecord tampered = record;
  Square& last = tampered.turns.back().squares[0];
  // Moves to the next column and wraps at the edge: with 9 columns, 3 becomes 4 and 9 becomes 1.
  // The column stays within the field but differs from the recorded one, so the file still reads
  // well and the fault lies in the last turn alone. A check that stopped early would miss it.
  last.Column = static_cast<std::uint8_t>(last.Column % kColumns + 1);
  Write(tampered);
  ModalAnswerer answer(Press(QMessageBox::Ok));
  EventTurnsWhileOpening();
  answer.Settle();
  ASSERT_EQ(answer.seen.size(), 1u) << "no question about the running game, only the error";
  EXPECT_EQ(answer.seen[0].text, OpenFileFaultText(chosen, RecordFault::NotTheComputer));
  EXPECT_TRUE(SameState(state(), before));
  EXPECT_TRUE(window->Game().GameActive());
}

TEST_F(LongGameFileTest, ItsProgressIsShownAndCancelChangesNothing) {
  // Undoes the long delay from SetUp, so the box may appear at once. The wait for it below gives
  // up after 5 seconds.
  window->Opening().SetProgressDelay(0);
  window->OpenGame->trigger();
  QElapsedTimer clock;
  clock.start();
  while (!window->Opening().ProgressBox() && clock.elapsed() < 5000) QTest::qWait(1);
  QDialog* box = window->Opening().ProgressBox();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), box) << "the game takes no command meanwhile";
  auto* cancel = box->findChild<QPushButton*>();
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->text(), QStringLiteral("Отмена"));
  cancel->click();
  EXPECT_FALSE(window->Opening().Running());
  {
    // Made after the cancel, so it cannot answer the progress box itself. The short wait lets the
    // event loop deliver anything the cancelled opening might still send.
    ModalAnswerer answer(Press(QMessageBox::Ok));
    QTest::qWait(20);
    answer.Settle();
    EXPECT_TRUE(answer.seen.empty()) << "nothing told";
  }
  EXPECT_FALSE(window->Opening().ProgressBox());
  EXPECT_TRUE(SameState(state(), before));
  EXPECT_TRUE(window->Game().GameActive());

  // Opened again, it opens.
  ModalAnswerer yes(Press(QMessageBox::Yes));
  window->Opening().SetProgressDelay(60'000);
  window->OpenGame->trigger();
  ASSERT_TRUE(WaitForTheOpening(*window));
  yes.Settle();
  EXPECT_TRUE(SameState(state(), end));
}

TEST_F(GameFilesTest, CancelledDialogsDoNothing) {
  StartTwoPlayerGame();
  ClickSquare(5, 3);
  const GameState before = state();
  chosen.clear();
  ModalAnswerer answer(Press(QMessageBox::Ok));
  window->SaveGame->trigger();
  window->OpenGame->trigger();
  EXPECT_TRUE(answer.seen.empty());
  EXPECT_TRUE(SameState(state(), before));
}

TEST_F(GameFilesTest, SavingIsOfferedExactlyWhereAGameCanBeWrittenDown) {
  EXPECT_FALSE(window->SaveGame->isEnabled()) << "nothing played yet";
  EXPECT_TRUE(window->OpenGame->isEnabled());
  StartTwoPlayerGame();
  EXPECT_TRUE(window->SaveGame->isEnabled());
  // With scale 0 a turn is over when the click returns. Scale 1 makes it last, so the state of the
  // menu during the turn can be seen.
  window->SetDelayScale(1);
  ClickSquare(5, 3);
  ASSERT_TRUE(window->Animating());
  EXPECT_FALSE(window->SaveGame->isEnabled()) << "not while a turn is shown";
  EXPECT_FALSE(window->OpenGame->isEnabled());
  ASSERT_TRUE(WaitForTheTurn(*window));
  EXPECT_TRUE(window->SaveGame->isEnabled());
  EXPECT_TRUE(window->OpenGame->isEnabled());
  window->SetDelayScale(0);

  // Written straight into the live state, so the position no longer follows from the turns played
  // and cannot be recorded as a game. Such a write tells the window nothing, hence the call to
  // ShowControls.
  state().Field.at(3, 3) = {1, 2};  // a position set by hand
  window->ShowControls();
  EXPECT_FALSE(window->SaveGame->isEnabled());
  {
    ModalAnswerer answer(Press(QMessageBox::Yes));
    window->N8->trigger();
  }
  EXPECT_TRUE(window->SaveGame->isEnabled()) << "a tournament";
}

}  // namespace
}  // namespace bramblox::testing
