#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "app/app_font.h"
#include "app/message_boxes.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

int TextWidth(const QLabel* label) { return QFontMetrics(label->font()).horizontalAdvance(label->text()); }

TEST_F(WindowTest, TheWindowsFontIsAnEightPointSansWithArialsWidths) {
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
  const int captionEnd = caption->x() + TextWidth(caption);
  state().Score[1] = -15;
  state().Score[2] = 1234;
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
      EXPECT_GE(current->x() + current->width() - TextWidth(current), captionEnd + 2)
          << utf8 << " runs into \"Ходит\"";
      EXPECT_EQ(current->x() + current->width(), info().width() - 10) << "ends with the values below it";
      EXPECT_LE(named->x() + named->width(), info().width() - 10);
      EXPECT_LE(named->x() + TextWidth(named), ScoreStart(info().ScoreLabel[player]) - 2)
          << utf8 << " runs under the score";
    }
  }
}

TEST_F(WindowTest, OnlyANameTooWideForItsLabelIsCondensed) {
  const QFont panel = info().font();
  for (const char* utf8 : {"Шмидт-Щуки", "Компьютер", "Игрок"}) {
    info().SetPlayerName(1, QString::fromUtf8(utf8));
    window->ShowCurrentPlayer(1);
    EXPECT_EQ(info().CurrentPlayerLabel->font(), panel) << utf8;
    EXPECT_EQ(info().PlayerNameLabel[1]->font(), panel) << utf8;
  }
  info().SetPlayerName(1, QString::fromUtf8("ЮЮЮЮЮЮЮЮЮЮ"));
  window->ShowCurrentPlayer(1);
  const int stretch = info().CurrentPlayerLabel->font().stretch();
  EXPECT_GE(stretch, 80) << "condensed no more than it needs";
  EXPECT_LT(stretch, 100);
  // A short name after it is drawn at full width again.
  info().SetPlayerName(1, QStringLiteral("Игрок"));
  window->ShowCurrentPlayer(1);
  EXPECT_EQ(info().CurrentPlayerLabel->font(), panel);
}

TEST_F(WindowTest, ANameGivesWayToAGrowingScore) {
  info().SetPlayerName(1, QStringLiteral("WWWWWWWWWW"));
  info().ShowCounters(state());
  const QLabel* name = info().PlayerNameLabel[1];
  EXPECT_EQ(name->font(), info().font()) << "whole beside a score of 0";
  state().Score[1] = -1234567;
  info().ShowCounters(state());
  EXPECT_LE(name->x() + TextWidth(name), ScoreStart(info().ScoreLabel[1]) - 2);
  state().Score[1] = 0;
  info().ShowCounters(state());
  EXPECT_EQ(name->font(), info().font()) << "and back to full width";
}

TEST(NamesDialog, LabelsAreWholeAtALargerFont) {
  for (const int points : {8, 10, 12}) {
    QWidget main;
    QFont font = AppFont();
    font.setPointSize(points);
    main.setFont(font);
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
  ASSERT_NE(QLocale::system().language(), QLocale::Russian) << "the test runs with LANG=C";
  QString yes, no;
  ModalAnswerer answer([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    yes = box->button(QMessageBox::Yes)->text().remove(QChar(u'&'));
    no = box->button(QMessageBox::No)->text().remove(QChar(u'&'));
    box->button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(AskYesNo(nullptr, QStringLiteral("Предупреждение!"), QStringLiteral("Вопрос")));
  EXPECT_EQ(yes, QStringLiteral("Да"));
  EXPECT_EQ(no, QStringLiteral("Нет"));
}

}  // namespace
}  // namespace bramblox::testing
