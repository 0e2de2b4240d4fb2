#include "info_panel.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "app_texts.h"

namespace bramblox {

namespace {

constexpr int kRightMargin = 10;
constexpr int kCaptionGap = 4;  // between "Ходит" and the name of the player to move
constexpr int kCurrentPlayerMinWidth = 60;
constexpr int kScoreGap = 4;  // between a player's name and the score drawn over its line

// Letters condensed further than this are hard to read.
constexpr int kNarrowestStretch = 80;

// Shows a name within `room` pixels from the label's left. One too wide is
// drawn condensed just enough, though never narrower than reads well, and
// beyond that cut short with "…", the whole name then in the tool tip.
void ShowName(QLabel* label, const QFont& panelFont, const QString& name, int room) {
  QFont font = panelFont;
  QString shown = name;
  const int needed = QFontMetrics(font).horizontalAdvance(name);
  if (needed > room) {
    int stretch = std::max(kNarrowestStretch, 100 * room / needed);
    font.setStretch(stretch);
    while (stretch > kNarrowestStretch && QFontMetrics(font).horizontalAdvance(name) > room) font.setStretch(--stretch);
    shown = QFontMetrics(font).elidedText(name, Qt::ElideRight, room);
  }
  label->setFont(font);
  label->setText(shown);
  label->setToolTip(shown == name ? QString() : name);
}

// Only a change is told.
void SetAccessibleName(QLabel* label, const QString& name) {
  if (label->accessibleName() != name) label->setAccessibleName(name);
}

// A value is named with its caption for assistive technology ("Ходит:
// Игрок"), so that it reads whole where the panel shows caption and value
// apart; the name changes, and is told, as the value does.
void NameValue(QLabel* value, const QString& caption) {
  SetAccessibleName(value, Text::tr("%1: %2").arg(caption, value->text()));
}

}  // namespace

TInfoPanel::TInfoPanel(QWidget* parent, const QRect& bounds) : QFrame(parent) {
  setObjectName(QStringLiteral("InfoPanel"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setGeometry(bounds);

  static const char* const kCaptions[6] = {
      QT_TRANSLATE_NOOP("Bramblox", "Ходит"),       QT_TRANSLATE_NOOP("Bramblox", "Номер игры"),
      QT_TRANSLATE_NOOP("Bramblox", "Номер хода"),  QT_TRANSLATE_NOOP("Bramblox", "Всего ходов"),
      QT_TRANSLATE_NOOP("Bramblox", "Продолжения"), QT_TRANSLATE_NOOP("Bramblox", "Очки")};
  const int lineHeight = fontMetrics().height();
  for (int i = 1; i <= 8; ++i) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);  // names are shown as typed
    label->setAutoFillBackground(true);
    if (i <= 6) {
      label->setObjectName(QStringLiteral("CaptionLabel%1").arg(i));
      label->setText(Text::tr(kCaptions[i - 1]));
      label->move(10, 30 * i - 10);
      label->adjustSize();
      CaptionLabel[i] = label;
    } else {
      const int player = i - 6;
      label->setObjectName(QStringLiteral("PlayerNameLabel%1").arg(player));
      // As wide as the panel lets it be, so a ten-letter name shows whole.
      label->setGeometry(25, 30 * i - 15, width() - 25 - kRightMargin, lineHeight);
      PlayerNameLabel[player] = label;
    }
  }
  // The name of the player to move takes the whole line after its caption.
  const int captionEnd = CaptionLabel[1]->x() + CaptionLabel[1]->width() + kCaptionGap;
  CurrentPlayerLabel =
      ValueLabel("CurrentPlayerLabel", std::max(kCurrentPlayerMinWidth, width() - kRightMargin - captionEnd), 20);
  GameNumberLabel = ValueLabel("GameNumberLabel", 30, 50);
  MoveNumberLabel = ValueLabel("MoveNumberLabel", 60, 80);
  TotalMovesLabel = ValueLabel("TotalMovesLabel", 60, 110);
  ContinuesLabel = ValueLabel("ContinuesLabel", 30, 140);
  ScoreLabel[1] = ValueLabel("ScoreLabel1", 100, 195);
  ScoreLabel[2] = ValueLabel("ScoreLabel2", 100, 225);
}

// A transparent, right-aligned value whose text ends 10 pixels inside the
// panel's right edge.
QLabel* TInfoPanel::ValueLabel(const char* name, int width, int top) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label->setGeometry(this->width() - width - kRightMargin, top, width, fontMetrics().height());
  return label;
}

void TInfoPanel::ShowCounters(const GameState& state) {
  ScoreLabel[1]->setText(QString::number(state.Position.Score[1]));
  ScoreLabel[2]->setText(QString::number(state.Position.Score[2]));
  FitPlayerName(1);
  FitPlayerName(2);
  MoveNumberLabel->setText(QString::number(state.Position.MoveNumber));
  TotalMovesLabel->setText(QString::number(state.TotalMoves));
  NameValue(MoveNumberLabel, CaptionLabel[3]->text());
  NameValue(TotalMovesLabel, CaptionLabel[4]->text());
  NameScores();
}

void TInfoPanel::NameScores() {
  for (Player player = 1; player <= 2; ++player) {
    NameValue(ScoreLabel[player], Text::tr("%1, %2").arg(CaptionLabel[6]->text(), names_[player]));
  }
}

void TInfoPanel::ShowContinues(const GameState& state) {
  ContinuesLabel->setText(QString::number(state.Progress.Continues()));
  NameValue(ContinuesLabel, CaptionLabel[5]->text());
}

void TInfoPanel::ShowCurrentPlayer(Player player, bool colored) {
  shownPlayer_ = player;
  ShowName(CurrentPlayerLabel, font(), PlayerName(player), CurrentPlayerLabel->width());
  SetAccessibleName(CurrentPlayerLabel, Text::tr("%1: %2").arg(CaptionLabel[1]->text(), PlayerName(player)));
  // Uncoloured, the name keeps the palette's text colour (black, or white
  // in high contrast) as the palette changes.
  if (!colored) {
    CurrentPlayerLabel->setPalette(QPalette());
    return;
  }
  QPalette palette = CurrentPlayerLabel->palette();
  palette.setColor(QPalette::WindowText, player == 1 ? QColor(255, 0, 0) : QColor(0, 0, 255));
  CurrentPlayerLabel->setPalette(palette);
}

void TInfoPanel::ShowGameNumber(const GameState& state) {
  GameNumberLabel->setText(QString::number(state.Progress.Game()));
  NameValue(GameNumberLabel, CaptionLabel[2]->text());
}

QString TInfoPanel::PlayerName(Player player) const { return player == 1 || player == 2 ? names_[player] : QString(); }

void TInfoPanel::SetPlayerName(Player player, const QString& name) {
  names_[player] = name;
  FitPlayerName(player);
  NameScores();
}

// The score lies over the end of the name's line and takes its room first:
// the name ends before the score's first digit.
void TInfoPanel::FitPlayerName(Player player) {
  QLabel* name = PlayerNameLabel[player];
  const QLabel* score = ScoreLabel[player];
  const int scoreStart = score->x() + score->width() - QFontMetrics(font()).horizontalAdvance(score->text());
  const int room = std::min(name->width(), scoreStart - kScoreGap - name->x());
  ShowName(name, font(), names_[player], room);
  SetAccessibleName(name, names_[player]);
}

}  // namespace bramblox
