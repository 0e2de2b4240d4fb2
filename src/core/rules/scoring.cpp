#include "core/rules/scoring.h"

namespace bramblox {

namespace {

// Scores are 32-bit counters that wrap around rather than overflow.
std::int32_t WrappingAdd(std::int32_t score, std::int32_t points) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(score) + static_cast<std::uint32_t>(points));
}

}  // namespace

void AddMoveScore(Position& position, Player player) {
  CountTallies(position);
  const Player opponent = Opponent(player);
  const std::uint16_t m = position.MoveNumber;
  const std::int32_t base = position.ChipTotal[player] + position.CellTotal[player] + position.Captured;
  std::int32_t& score = position.Score[player];

  if (m <= 75) {
    score = WrappingAdd(score, base);
  } else if (m <= 150) {
    score = WrappingAdd(score, base / 2);
  } else if (m <= 200 && position.Captured > 0) {
    score = WrappingAdd(score, position.Captured);
  } else {
    // Late in a game a move that captures nothing costs ten points for every
    // chip the opponent still has; from move 201 on every move does.
    score = WrappingAdd(score, -10 * position.ChipTotal[opponent]);
    if (score < 0) score = 0;
  }
}

}  // namespace bramblox
