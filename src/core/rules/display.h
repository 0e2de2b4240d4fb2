#pragma once
// What the game asks of whatever shows it. The window implements this; the
// engine tool, tests and benchmarks run with no display at all.

#include "core/rules/field.h"

namespace bramblox {

class Display {
 public:
  virtual ~Display() = default;

  // Shows the picture for the square's current owner and chip count.
  virtual void RefreshCell(int column, int row) = 0;
  // Redraws every square and every value of the information panel.
  virtual void RefreshAll() = 0;
  // Marks the square the player is about to move on (when the player's
  // animation setting is on).
  virtual void AnimateMove(int column, int row, Player player) = 0;
  virtual void ShowCounters() = 0;
  virtual void ShowContinues() = 0;
  virtual void ShowCurrentPlayer(Player player) = 0;
  virtual void AnnounceWinner(Player player) = 0;
  // Pauses for the given milliseconds while the window keeps handling events.
  virtual void Delay(int milliseconds) = 0;
};

}  // namespace bramblox
