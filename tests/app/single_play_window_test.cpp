// Single play in the real window: the menu, the clicks, the messages and the
// record holder's dialog are wired to the tournament. The tournament's rules
// themselves are checked headless.

#include <QLabel>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/hisc_form.h"
#include "app/input_name.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

class SinglePlayWindow : public WindowTest {
 protected:
  // Single play from the menu, then game G under way past the opening rules,
  // the human's square (3,3) about to win (or to lose) the game.
  void StartIn(int game, bool aboutToWin) {
    window->N8->trigger();
    ASSERT_TRUE(window->Game().GameActive());
    ASSERT_TRUE(window->N8->isChecked());
    SetUpPosition([&](GameState& s) {
      s.Progress.SetGame(static_cast<std::uint8_t>(game));
      s.Position.MoveNumber = 30;
      s.TotalMoves = 77;
      s.Position.Score[1] = 900;
      s.Position.Field.Clear();
      if (aboutToWin) {
        s.Position.Field.at(3, 3) = {1, 3};
        s.Position.Field.at(4, 3) = {2, 1};
      } else {
        s.Position.Field.at(3, 3) = {1, 1};
        s.Position.Field.at(4, 3) = {2, 3};
        s.Position.Field.at(4, 4) = {2, 3};
      }
    });
    window->ShowPosition();
  }

  // Answers every box with Yes or OK, the record holder's dialog with the name
  // (or its close box when there is none) and the two-names dialog with its
  // close box, noting each: a box by its text, a dialog by its caption.
  ModalAnswerer::Policy Answering(std::vector<QString>& seen, const std::optional<QString>& name) {
    return [&seen, name](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.push_back(box->text());
        box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
        return;
      }
      seen.push_back(modal->windowTitle());
      auto* record = dynamic_cast<TInputName*>(modal);
      if (record && name) {
        record->Edit1->setText(*name);
        record->Button1->click();
      } else {
        modal->close();
      }
    };
  }
};

const QString kRecordDialog = QStringLiteral("Установлен рекорд!");

TEST_F(SinglePlayWindow, AWonGameShowsItsMessageThenTheNextGame) {
  ModalAnswerer answer(Press(QMessageBox::Ok));
  StartIn(1, true);
  ClickSquare(3, 3);
  answer.Settle();
  ASSERT_EQ(answer.seen.size(), 1u);
  EXPECT_EQ(answer.seen[0].caption, QStringLiteral("Bramblox"));
  EXPECT_EQ(answer.seen[0].text, QStringLiteral("Ну, чувак, ты победил!!!"));
  EXPECT_EQ(state().Progress.Game(), 2);
  EXPECT_EQ(state().Progress.Continues(), 1);
  EXPECT_EQ(state().Position.Field.at(1, 1), (TCell{1, 1})) << "game 2 from its starting position";
  EXPECT_TRUE(window->Panel1->isEnabled());
}

TEST_F(SinglePlayWindow, WinningTheTournamentAsksTheRecordHoldersName) {
  std::vector<QString> seen;
  ModalAnswerer answer(Answering(seen, QStringLiteral("Чемпион")));
  StartIn(7, true);
  ClickSquare(3, 3);
  answer.Settle();
  EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("Ну, чувак, ты победил!!!"), kRecordDialog,
                                        QStringLiteral("Суперпобеда!")}));
  EXPECT_FALSE(window->Game().GameActive());
  EXPECT_FALSE(window->Panel1->isEnabled());
  THiscForm& table = *window->Hiscores().HiscForm;
  EXPECT_EQ(table.HiscoreLabels[1][1]->text(), QStringLiteral("Чемпион"));
  EXPECT_EQ(table.HiscoreLabels[1][2]->text(), QStringLiteral("Вся"));
  EXPECT_TRUE(table.HiscoreLabels[1][1]->font().bold());
}

TEST_F(SinglePlayWindow, ATableThatCannotBeSavedIsSaidSoAndStaysShown) {
  std::filesystem::create_directory("Hiscores.dat");  // nothing can be written there
  std::vector<QString> seen;
  ModalAnswerer answer(Answering(seen, QStringLiteral("Игрок")));
  StartIn(7, true);
  ClickSquare(3, 3);
  answer.Settle();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[2].startsWith(QStringLiteral("Таблицу рекордов не удалось сохранить"))) << seen[2].toStdString();
  EXPECT_EQ(seen[3], QStringLiteral("Суперпобеда!"));
  EXPECT_EQ(window->Hiscores().HiscForm->HiscoreLabels[1][2]->text(), QStringLiteral("Вся")) << "kept for this run";
}

TEST_F(SinglePlayWindow, ALostTournamentRecordsNothingWhenTheNameDialogIsClosed) {
  std::vector<QString> seen;
  ModalAnswerer answer(Answering(seen, std::nullopt));
  StartIn(5, false);
  ClickSquare(3, 3);
  answer.Settle();
  EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("Вы проиграли :("), kRecordDialog}));
  EXPECT_FALSE(window->Game().GameActive());
  EXPECT_FALSE(window->Panel1->isEnabled()) << "no click is taken once the tournament is over";
  EXPECT_EQ(window->Hiscores().HiscForm->HiscoreLabels[1][1]->text(), QString());
}

TEST_F(SinglePlayWindow, GivingUpGameFourAsksThenOffersTheResult) {
  StartIn(4, true);
  std::vector<QString> seen;
  ModalAnswerer answer(Answering(seen, QStringLiteral("Игрок")));
  window->N9->trigger();
  answer.Settle();
  EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("Текущая игра не окончена.\r\nЖелаете прервать её?"),
                                        kRecordDialog, QStringLiteral("Введите имена игроков")}));
  EXPECT_EQ(window->Hiscores().HiscForm->HiscoreLabels[1][2]->text(), QStringLiteral("4"));
}

}  // namespace
}  // namespace bramblox::testing
