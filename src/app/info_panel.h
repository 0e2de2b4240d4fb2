#pragma once
// The information panel: whose turn it is, the game number, the move
// counters, the continues and both players' names and scores. The panel
// keeps the players' names. A name too wide for its place (beside "Ходит",
// or before a score, which takes its room first) is drawn condensed just
// enough, and one that would then be too narrow to read is cut short with
// "…" instead. To assistive technology each value is named with its
// caption, and each name is given whole.

#include <QFrame>

#include "core/rules/game_state.h"

class QLabel;

namespace bramblox {

class TInfoPanel : public QFrame {
 public:
  // Builds the labels for the panel's width; set the panel's geometry first.
  TInfoPanel(QWidget* parent, const QRect& bounds);

  void ShowCounters(const GameState& state);
  void ShowContinues(const GameState& state);
  void ShowCurrentPlayer(Player player, bool colored);
  Player ShownPlayer() const { return shownPlayer_; }
  void ShowGameNumber(const GameState& state);

  // The whole name, however the panel shows it.
  QString PlayerName(Player player) const;
  void SetPlayerName(Player player, const QString& name);

  // Indexed from 1, as the rows and players are numbered.
  QLabel* CaptionLabel[7]{};
  QLabel* PlayerNameLabel[3]{};
  QLabel* CurrentPlayerLabel = nullptr;
  QLabel* GameNumberLabel = nullptr;
  QLabel* MoveNumberLabel = nullptr;
  QLabel* TotalMovesLabel = nullptr;
  QLabel* ContinuesLabel = nullptr;
  QLabel* ScoreLabel[3]{};

 private:
  QLabel* ValueLabel(const char* name, int width, int top);
  void FitPlayerName(Player player);
  void NameScores();

  QString names_[3];  // indexed from 1
  Player shownPlayer_ = 1;
};

}  // namespace bramblox
