/*
 * Compares the measured width of names with the room their labels have, in the game window's info
 * panel and in the names dialog, and checks the captions of the yes/no box. The panel tests set a
 * score with SetUpPosition and a name with SetPlayerName, then call ShowCounters or
 * ShowCurrentPlayer, and read the labels only after that, since a label's text and font can both
 * change with each call. Measurements mean something only with the expected font, so the first
 * test pins that down.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <limits>
#include <string>

#include "app/app_font.h"
#include "app/message_boxes.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

// Measured in the label's own font, so a condensed name counts at its condensed width. Take it
// anew after each change of name or score.
int TextWidth(const QLabel* label) { return QFontMetrics(label->font()).horizontalAdvance(label->text()); }

TEST_F(WindowTest, TheWindowsFontIsAnEightPointSansWithArialsWidths) {
  // QFontInfo tells which font was really found, not which was asked for, so a missing font shows
  // here by name.
  const QFontInfo font(window->font());
  EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans")) << "is fonts-liberation2 installed?";
  EXPECT_EQ(font.pointSize(), 8);
  EXPECT_EQ(QFontInfo(info().CurrentPlayerLabel->font()).family(), QStringLiteral("Liberation Sans"));
}

// The widest names a player can give (ten of the widest letters), a long
// real one, and the names the game itself gives.
const char* const kNames[] = {"WWWWWWWWWW", "ШШШШШШШШШШ", "ЩЩЩЩЩЩЩЩЩЩ", "ЮЮЮЮЮЮЮЮЮЮ", "ЖЖЖЖЖЖЖЖЖЖ", "MMMMMMMMMM",
                              "Шмидт-Щуки", "Игрок",      "Компьютер",  "Комп 1",     "Комп 2",     "Игрок 1"};

// Where the score's first digit is drawn, over the end of the name's line.
int ScoreStart(const QLabel* score) { return score->x() + score->width() - TextWidth(score); }

TEST_F(WindowTest, EveryNameShowsWholeInTheInfoPanel) {
  const QLabel* caption = info().CaptionLabel[1];
  // The caption's text may end before its label does, so the end is taken from the text.
  const int captionEnd = caption->x() + TextWidth(caption);
  SetUpPosition([&](GameState& s) {
    s.Position.Score[1] = -15;
    s.Position.Score[2] = 1234;
  });
  for (const char* utf8 : kNames) {
    const QString name = QString::fromUtf8(utf8);
    for (Player player : {1, 2}) {
      info().SetPlayerName(player, name);
      info().ShowCounters(state());
      window->ShowCurrentPlayer(player);
      const QLabel* current = info().CurrentPlayerLabel;
      const QLabel* named = info().PlayerNameLabel[player];
      ASSERT_EQ(current->text(), name);
      ASSERT_EQ(named->text(), name);
      for (const QLabel* label : {current, named}) {
        EXPECT_LE(TextWidth(label), label->width()) << utf8 << " cut in " << label->objectName().toStdString();
      }
      // The name is taken as flush right: its text starts at the label's right edge less the
      // text's width. With x 60, width 80 and a text of 50, it starts at 90.
      EXPECT_GE(current->x() + current->width() - TextWidth(current), captionEnd + 2) << utf8 << " runs into \"Ходит\"";
      EXPECT_EQ(current->x() + current->width(), info().width() - 10) << "ends with the values below it";
      EXPECT_LE(named->x() + named->width(), info().width() - 10);
      // Here the name is flush left and the score flush right, so their labels may overlap as long
      // as the texts stay two pixels apart.
      EXPECT_LE(named->x() + TextWidth(named), ScoreStart(info().ScoreLabel[player]) - 2)
          << utf8 << " runs under the score";
    }
  }
}

TEST_F(WindowTest, OnlyANameTooWideForItsLabelIsCondensed) {
  // An uncondensed label has exactly the panel's font, so equality is the test for "not
  // condensed".
  const QFont panel = info().font();
  for (const char* utf8 : {"Шмидт-Щуки", "Компьютер", "Игрок"}) {
    info().SetPlayerName(1, QString::fromUtf8(utf8));
    window->ShowCurrentPlayer(1);
    EXPECT_EQ(info().CurrentPlayerLabel->font(), panel) << utf8;
    EXPECT_EQ(info().PlayerNameLabel[1]->font(), panel) << utf8;
  }
  info().SetPlayerName(1, QString::fromUtf8("ЮЮЮЮЮЮЮЮЮЮ"));
  window->ShowCurrentPlayer(1);
  // Qt gives stretch in percent, 100 being the normal width.
  const int stretch = info().CurrentPlayerLabel->font().stretch();
  EXPECT_GE(stretch, 80) << "condensed no more than it needs";
  EXPECT_LT(stretch, 100);
  // A short name after it is drawn at full width again.
  info().SetPlayerName(1, QStringLiteral("Игрок"));
  window->ShowCurrentPlayer(1);
  EXPECT_EQ(info().CurrentPlayerLabel->font(), panel);
}

// The score takes its room first. A name too wide for the rest is condensed
// no further than reads well and then cut short, never squeezed to nothing;
// the game still knows it whole.
TEST_F(WindowTest, ANameStaysReadableWhateverTheScore) {
  const QString ellipsis(QChar(0x2026));
  // The smallest int comes last on purpose: its eleven characters make the longest score, and the
  // checks after the inner loop count on the name still standing beside it.
  const int kScores[] = {
      0, 437, 1234, 99999, -1234567, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  // One answerer serves all three names, so its list of seen boxes grows and the newest is at the
  // back.
  ModalAnswerer answer(Press(QMessageBox::Ok));
  for (const char* utf8 : {"WWWWWWWWWW", "ЮЮЮЮЮЮЮЮЮЮ", "Шмидт-Щуки"}) {
    const QString whole = QString::fromUtf8(utf8);
    SetUpPosition([&](GameState& s) { s.Position.Score[2] = 0; });
    info().SetPlayerName(2, whole);
    info().ShowCounters(state());
    // A wide name may be condensed even beside 0, so this font, not the panel's, is what must come
    // back at the end.
    const QFont besideZero = info().PlayerNameLabel[2]->font();
    for (const int score : kScores) {
      SetUpPosition([&](GameState& s) { s.Position.Score[2] = score; });
      info().ShowCounters(state());
      const QLabel* name = info().PlayerNameLabel[2];
      const QString shown = name->text();
      const std::string what = std::string(utf8) + " beside " + std::to_string(score);
      // Equality is tried first because a font whose stretch was not set reports 0 in Qt, which
      // would fail the bound of 80.
      EXPECT_TRUE(name->font() == info().font() || name->font().stretch() >= 80) << what << ": squeezed too far";
      EXPECT_LE(name->x() + TextWidth(name), ScoreStart(info().ScoreLabel[2]) - 2) << what << " runs under the score";
      if (shown != whole) {
        // Dropping the last character removes the dots: "WWWW…" gives "WWWW", which must be how
        // the whole name begins.
        EXPECT_TRUE(shown.endsWith(ellipsis) && whole.startsWith(shown.chopped(1))) << what;
        EXPECT_GE(shown.size(), 5) << what << ": four letters and the dots at least";
        EXPECT_EQ(name->toolTip(), whole) << what;
      } else {
        EXPECT_EQ(name->toolTip(), QString()) << what;
      }
      EXPECT_EQ(info().PlayerName(2), whole) << what;
    }
    // The name cut short beside the longest score is whole where the game uses it.
    window->ShowCurrentPlayer(2);
    EXPECT_EQ(info().CurrentPlayerLabel->text(), whole);
    window->Ask(WinnerNotice{2, {}});
    // The box is opened and answered by events, so they must run before the list of seen boxes is
    // read.
    answer.Settle();
    ASSERT_FALSE(answer.seen.empty());
    EXPECT_TRUE(answer.seen.back().text.endsWith(whole)) << utf8;

    SetUpPosition([&](GameState& s) { s.Position.Score[2] = 0; });
    info().ShowCounters(state());
    EXPECT_EQ(info().PlayerNameLabel[2]->text(), whole) << utf8 << " whole again beside 0";
    EXPECT_EQ(info().PlayerNameLabel[2]->font(), besideZero) << utf8 << " as wide as before";
  }
  // A name of ordinary letters shows whole beside any score of up to seven digits.
  SetUpPosition([&](GameState& s) { s.Position.Score[2] = -1234567; });
  // No name is set here: player 2 still has the last one of the loop's list, so that one must stay
  // last.
  info().ShowCounters(state());
  EXPECT_EQ(info().PlayerNameLabel[2]->text(), QStringLiteral("Шмидт-Щуки"));
}

TEST(NamesDialog, LabelsAreWholeAtALargerFont) {
  for (const int points : {8, 10, 12}) {
    QWidget main;
    QFont font = AppFont();
    font.setPointSize(points);
    main.setFont(font);
    // Built anew for each size, after its parent has the font, so the labels must be fitted as the
    // dialog is constructed.
    TInput2Names dialog(&main);
    for (const QLabel* label : {dialog.Label2, dialog.Label3}) {
      const QFontMetrics metrics(label->font());
      EXPECT_TRUE(label->font().bold());
      EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text())) << points << " pt";
      EXPECT_GE(label->height(), metrics.height()) << points << " pt";
      EXPECT_LE(label->x() + label->width(), dialog.Edit1->x()) << points << " pt: under the name field";
      if (points == 8) {
        EXPECT_EQ(label->size(), QSize(48, 13)) << "the game's own font needs no more";
      }
    }
  }
}

TEST(QtTexts, TheYesNoQuestionIsRussianOnAnEnglishDesktop) {
  // On a Russian system the captions could be Russian without any help, and the test would prove
  // nothing.
  ASSERT_NE(QLocale::system().language(), QLocale::Russian) << "the test runs with LANG=C";
  QString yes, no;
  ModalAnswerer answer([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    // The ampersand marks the access key and is not part of the word.
    yes = box->button(QMessageBox::Yes)->text().remove(QChar(u'&'));
    no = box->button(QMessageBox::No)->text().remove(QChar(u'&'));
    box->button(QMessageBox::No)->click();
  });
  // Empty until the callback runs, so an answer of "no" differs from no answer at all.
  std::optional<bool> answered;
  AskYesNo(nullptr, QStringLiteral("Предупреждение!"), QStringLiteral("Вопрос"), [&](bool said) { answered = said; });
  answer.Settle();
  EXPECT_EQ(answered, std::optional(false));
  EXPECT_EQ(yes, QStringLiteral("Да"));
  EXPECT_EQ(no, QStringLiteral("Нет"));
}

}  // namespace
}  // namespace bramblox::testing
