// The tournament kept when the program ends during it, offered at the next
// start, and resumed once only.

#include <QSettings>

#include "app/game_texts.h"
#include "app/kept_tournament.h"
#include "app/window_fixture.h"
#include "core/rules/tournament_games.h"
#include "support/game_records.h"
#include "support/same_state.h"

namespace bramblox::testing {
namespace {

// The settings the game keeps its token in.
QSettings GameSettings() {
  // The format, scope and both names must match those the game uses, or the tests would clear a
  // different place and a token from an earlier run would remain.
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Trevanic"),
                   QStringLiteral("Bramblox"));
}

// Presses the button of a question; a box with no such button (an error
// the test did not expect) is closed by its OK, and fails the test.
ModalAnswerer::Policy Answer(QMessageBox::StandardButton button) {
  // The button is captured by value, since the policy outlives this call. A dialog that is not a
  // message box, such as the question for a name, is accepted.
  return [button](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box && box->button(button)) {
      box->button(button)->click();
    } else if (box && box->button(QMessageBox::Ok)) {
      ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
      box->button(QMessageBox::Ok)->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->accept();
    }
  };
}

// The members are public because the cases of one test reach them through a reference to this
// class, which protected access would refuse inside the class that TEST_F derives.
class KeptTournamentTest : public WindowTest {
 public:
  void SetUp() override {
    // The token lives in the user's settings, outside the temporary folder, so it survives a test
    // unless removed. This is done before the window is made.
    GameSettings().remove(QStringLiteral("KeptTournament"));  // none from an earlier test
    WindowTest::SetUp();
    window->KeepTournamentsIn(folder.path());
  }
  void TearDown() override { GameSettings().remove(QStringLiteral("KeptTournament")); }

  // The next start of the program, with the same folder.
  std::unique_ptr<TestWindow> NextStart() {
    // The earlier window object may still exist. The new one is joined to it only by the folder
    // and the settings, as two runs of the program would be.
    auto next = std::make_unique<TestWindow>();
    next->SetDelayScale(0);
    next->KeepTournamentsIn(folder.path());
    next->show();
    return next;
  }
  // The window closed by its close box, the questions answered so.
  std::vector<SeenBox> Close(TestWindow& w, QMessageBox::StandardButton answer = QMessageBox::Yes) {
    ModalAnswerer answerer(Answer(answer));
    w.close();
    answerer.Settle();
    return answerer.seen;
  }
  // An empty result means that no question was asked, so there was nothing to offer.
  std::vector<SeenBox> Offer(TestWindow& w, QMessageBox::StandardButton answer) {
    ModalAnswerer answerer(Answer(answer));
    w.OfferKeptTournament();
    answerer.Settle();
    return answerer.seen;
  }
  // Yes also answers the question about a game already running, so this works on a fresh window
  // and in the middle of a tournament.
  void StartTournament(TestWindow& w) {
    ModalAnswerer answer(Press(QMessageBox::Yes));
    w.N8->trigger();
  }
  // A tournament in game 2, whose result counts, a move into it.
  void TournamentInGame2(TestWindow& w) {
    // The qualified name is needed: inside this member function the plain name would find the
    // member itself and not the helper that builds the record.
    ASSERT_EQ(w.Game().ResumeTournament(testing::TournamentInGame2()), std::nullopt);
    ASSERT_TRUE(w.Game().ClickSquare({5, 3}));
  }
  // The tournament given up with Yes: whether its result was offered (the
  // record holder's name asked).
  bool GiveUpOffersResult(TestWindow& w) {
    // The first box is the question about giving up. A second one appears only when the result is
    // offered, so more than one box means that it was. Yes also starts a new tournament in the
    // window.
    ModalAnswerer answer(Press(QMessageBox::Yes));
    w.N8->trigger();
    answer.Settle();
    EXPECT_GE(answer.seen.size(), 1u);
    return answer.seen.size() > 1;
  }

  TempDir folder;
};

TEST_F(KeptTournamentTest, KeptOnCloseAndGoesOnAtTheNextStart) {
  StartTournament(*window);
  ClickSquare(5, 3);
  const GameState before = state();
  const std::vector<SeenBox> asked = Close(*window);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, GiveUpText(true)) << "it says the tournament is kept";
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(folder.Entries().size(), 1u);

  auto next = NextStart();
  const std::vector<SeenBox> offered = Offer(*next, QMessageBox::Yes);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].caption, ResumeCaption());
  EXPECT_EQ(offered[0].text, ResumeQuestion());
  EXPECT_TRUE(SameState(next->State(), before));
  EXPECT_EQ(next->Game().Kind(), GameKind::Tournament);
  EXPECT_TRUE(next->Game().GameActive());
  EXPECT_TRUE(folder.Entries().empty()) << "consumed as it was resumed";
  // The square got its first chip before the window was closed, so a second click on it must make
  // 2. This shows that player 1 is to move and that the old position is really in play.
  next->Game().ClickSquare({5, 3});
  EXPECT_EQ(next->State().Field.at(5, 3).Chips, 2) << "the tournament plays on";

  // The window before it is still open with the tournament running, but the file was used up on
  // resuming, so this start finds nothing.
  auto third = NextStart();
  EXPECT_TRUE(Offer(*third, QMessageBox::Yes).empty()) << "resumed once";
}

TEST_F(KeptTournamentTest, NotOfferedOnceFinishedGivenUpOrDeclined) {
  struct Case {
    const char* description;
    std::function<void(KeptTournamentTest&, TestWindow&)> play;
  };
  const Case cases[] = {
      {"given up for a new one",
       [](KeptTournamentTest& t, TestWindow& w) {
         // The first tournament has a move in it and is given up for the second, which has none.
         // Closing then must keep neither.
         t.StartTournament(w);
         w.Game().ClickSquare({5, 3});
         t.StartTournament(w);  // Yes: the new one is untouched
       }},
      {"finished",
       [](KeptTournamentTest& t, TestWindow& w) {
         t.StartTournament(w);
         ModalAnswerer answer(Press(QMessageBox::Ok));  // the end's messages and the name
         // Each round plays one turn: the squares are tried in order, those of player 2 and those
         // barred in this game are passed over, and the first one accepted ends the search. The
         // bound of 2000 stops a tournament that would not end, and the assertion after the loop
         // then reports it.
         for (int turn = 0; turn < 2000 && w.Game().GameActive(); ++turn) {
           const TField& field = w.State().Field;
           for (int i = 0; i < kSquares; ++i) {
             const Square s = SquareAtIndex(i);
             if (field.at(s.Column, s.Row).Owner != 2 && !BorderForbidden(w.State().Progress.Game(), s.Column, s.Row) &&
                 w.Game().ClickSquare(s)) {
               break;
             }
           }
         }
         ASSERT_FALSE(w.Game().GameActive());
       }},
      {"declined at the next start",
       [](KeptTournamentTest& t, TestWindow& w) {
         t.StartTournament(w);
         w.Game().ClickSquare({5, 3});
         t.Close(w);
         // Saying No must use up the kept tournament as well; the loop below checks that the
         // folder is empty and that a further start asks nothing.
         auto next = t.NextStart();
         EXPECT_EQ(t.Offer(*next, QMessageBox::No).size(), 1u);
         EXPECT_TRUE(next->Game().GameActive() == false);
       }},
  };
  // All cases share one folder and one token, so each must leave both used up or the next would
  // start with a tournament that is not its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    auto w = NextStart();
    c.play(*this, *w);
    Close(*w);
    EXPECT_TRUE(folder.Entries().empty());
    auto next = NextStart();
    EXPECT_TRUE(Offer(*next, QMessageBox::Yes).empty());
  }
}

TEST_F(KeptTournamentTest, ItsResultCountsOnceAndACopyResumesNothing) {
  TournamentInGame2(*window);
  EXPECT_EQ(Close(*window).size(), 1u) << "no result offered on closing: the tournament is kept";
  ASSERT_EQ(folder.Entries().size(), 1u);
  // The assertion above guarantees the single entry that front() needs.
  const std::filesystem::path kept = folder.path() / folder.Entries().front();
  TempDir elsewhere;
  const std::filesystem::path copy = elsewhere.path() / "copy.bramblox";
  // Copied now, because resuming the tournament removes the kept file.
  std::filesystem::copy_file(kept, copy);

  auto next = NextStart();
  ASSERT_EQ(Offer(*next, QMessageBox::Yes).size(), 1u);
  EXPECT_TRUE(GiveUpOffersResult(*next)) << "the resumed tournament offers its result";

  // Without an overwrite option copy_file throws if the target exists, so this step also relies on
  // the kept file having been removed.
  std::filesystem::copy_file(copy, kept);  // put back in its place
  auto third = NextStart();
  // The file is back in its place, but a file alone is not enough: the token that went with it was
  // spent at the first resumption.
  EXPECT_TRUE(Offer(*third, QMessageBox::Yes).empty()) << "its token was used up";
  {
    ModalAnswerer answer(Press(QMessageBox::Ok));
    third->OpenGameAtStart(QString::fromStdU16String(copy.u16string()));
    ASSERT_TRUE(WaitForTheOpening(*third));
    answer.Settle();
    ASSERT_EQ(answer.seen.size(), 1u) << "nothing running to give up; only the notice";
    EXPECT_EQ(answer.seen[0].text, OpenedTournamentText()) << "its result will not count";
  }
  ASSERT_EQ(third->Game().Kind(), GameKind::Tournament);
  ASSERT_TRUE(third->Game().GameActive());
  // This is the same position as the one that offered its result above. The difference is the way
  // it was opened, so giving it up brings the question and no request for a name.
  EXPECT_FALSE(GiveUpOffersResult(*third)) << "opened as a saved game: no second try at the records";
}

}  // namespace
}  // namespace bramblox::testing
