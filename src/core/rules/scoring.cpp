#include "core/rules/scoring.h"

namespace bramblox {

namespace {

// Scores are 32-bit counters that wrap around rather than overflow.
std::int32_t WrappingAdd(std::int32_t score, std::int32_t points) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(score) + static_cast<std::uint32_t>(points));
}

}  // namespace

void AddMoveScore(GameState& state, Player player) {
  CountTallies(state);
  const Player opponent = Opponent(player);
  const std::uint16_t m = state.MoveNumber;
  const std::int32_t base = state.ChipTotal[player] + state.CellTotal[player] + state.Captured;
  std::int32_t& score = state.Score[player];

  if (m <= 75) {
    score = WrappingAdd(score, base);
  } else if (m <= 150) {
    score = WrappingAdd(score, base / 2);
  } else if (m <= 200 && state.Captured > 0) {
    score = WrappingAdd(score, state.Captured);
  } else {
    // Late in a game a move that captures nothing costs ten points for every
    // chip the opponent still has; from move 201 on every move does.
    score = WrappingAdd(score, -10 * state.ChipTotal[opponent]);
    if (score < 0) score = 0;
  }
}

}  // namespace bramblox
