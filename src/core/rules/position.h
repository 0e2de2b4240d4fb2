#pragma once
// Where a game stands by the rules: the board, the move counter, the tallies,
// the scores, the chips taken by the move being played and whose turn it is.
// A value: copied, compared and kept by the game's history; the session it is
// played in (the tournament's progress, the total moves, the dice) is apart.

#include <cstdint>

#include "core/rules/field.h"

namespace bramblox {

struct Position {
  TField Field{};
  std::uint16_t MoveNumber = 0;  // player 1's moves in this game
  std::uint8_t ChipTotal[3]{};   // [1], [2]: as of the last CountTallies
  std::uint8_t CellTotal[3]{};
  std::int32_t Score[3]{};
  std::uint16_t Captured = 0;  // opponent chips taken by the move being played
  Player CurrentPlayer = 0;

  bool operator==(const Position&) const = default;
};

// Recounts ChipTotal and CellTotal of both players from the board.
void CountTallies(Position& position);

}  // namespace bramblox
