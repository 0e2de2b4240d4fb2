#pragma once
// Everything one game needs to remember: the rules' position and the session
// it is played in, under the names the rest of the game uses. One object per
// window (or engine session); every part of the game works on the object it
// is handed.

#include <cstdint>
#include <random>
#include <vector>

#include "core/rules/position.h"
#include "core/rules/tournament_progress.h"

namespace bramblox {

struct GameState {
  bramblox::Position Position;  // the rules' position; the rest is the session

  TournamentProgress Progress;   // the game number (the rules played by) and the continues
  std::uint16_t TotalMoves = 0;  // player 1's moves since the mode started
  Player LocalPlayer = 0;

  // The chain reaction's work lists; they keep their capacity between moves.
  std::vector<Square> ExplodeList;
  std::vector<Square> NextWaveList;

  // The computer player's dice; seeded by whoever owns the state.
  std::mt19937 Random{0};
};

}  // namespace bramblox
