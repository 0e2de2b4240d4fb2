#pragma once
// Everything one game needs to remember: the board and every counter and flag,
// under the names the rest of the game uses. One object per window (or engine
// session); every part of the game works on the object it is handed.

#include <cstdint>
#include <random>
#include <vector>

#include "core/rules/field.h"
#include "core/rules/tournament_progress.h"

namespace bramblox {

struct GameState {
  TField Field{};

  TournamentProgress Progress;   // the game number (the rules played by) and the continues
  std::uint16_t MoveNumber = 0;  // player 1's moves in this game
  std::uint16_t TotalMoves = 0;  // player 1's moves since the mode started
  std::uint8_t ChipTotal[3]{};   // [1], [2]: as of the last CountTallies
  std::uint8_t CellTotal[3]{};
  std::int32_t Score[3]{};
  std::uint16_t Captured = 0;  // opponent chips taken by the move being played
  Player CurrentPlayer = 0;
  Player LocalPlayer = 0;

  // The chain reaction's work lists; they keep their capacity between moves.
  std::vector<Square> ExplodeList;
  std::vector<Square> NextWaveList;

  // The computer player's dice; seeded by whoever owns the state.
  std::mt19937 Random{0};
};

// Recounts ChipTotal and CellTotal of both players from the board.
void CountTallies(GameState& state);

}  // namespace bramblox
