#pragma once
// The dialog of "Игра против компьютера…": the rule set (the tournament's
// seven games, each with its rules in short), the computer's level and the
// person's seat. Made once and kept; each showing starts from the choice
// given.

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "core/game/free_game.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace bramblox {

// The rules of a game of the tournament in a line, for either seat.
QString RuleSetText(std::uint8_t rules);
// The name of a level of the computer: 0 the plain player, then stronger.
QString LevelName(int level);

class TFreeGameDialog : public QDialog {
 public:
  explicit TFreeGameDialog(QWidget* parent);

  // Opens the dialog with the choice given, without waiting: chosen gets
  // the choice made on OK, nothing on Отмена, Esc or the close box.
  void Ask(const FreeGameSetup& start, std::function<void(std::optional<FreeGameSetup>)> chosen);

  QListWidget* RuleSets;
  QComboBox* Level;
  QRadioButton* FirstSeat;
  QRadioButton* SecondSeat;
  QPushButton* OkButton;
  QPushButton* CancelButton;
};

}  // namespace bramblox
