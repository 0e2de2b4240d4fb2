#pragma once
// How far the tournament has come: the game number and the continues left,
// held in the forms the game keeps them in (the number scrambled, the
// continues in the high four bits of a byte). Only this class knows those
// forms; everything else reads and writes plain numbers.

#include <cstdint>

#include "core/rules/game_number.h"

namespace bramblox {

class TournamentProgress {
 public:
  std::uint8_t Game() const { return UnscrambleByte(game_); }
  void SetGame(std::uint8_t game) { game_ = ScrambleByte(game); }
  // The next game, or the one before (a lost game played again); the number
  // wraps as a byte does.
  void NextGame() { AddToScrambled(game_, 1); }
  void PreviousGame() { AddToScrambled(game_, 255); }

  int Continues() const { return continues_ >> 4; }
  void SetContinues(int continues) { continues_ = static_cast<std::uint8_t>(continues << 4); }
  void EarnContinue() { SetContinues(Continues() + 1); }
  void UseContinue() { SetContinues(Continues() - 1); }

  bool operator==(const TournamentProgress&) const = default;

 private:
  std::uint8_t game_ = 0;
  std::uint8_t continues_ = 0;
};

}  // namespace bramblox
