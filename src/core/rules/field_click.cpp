#include "core/rules/field_click.h"

#include "core/rules/game_number.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

namespace {
constexpr int kPitch = 40;
}

std::optional<Square> ClickedSquare(const GameState& state, const TClickBounds& bounds, int x, int y) {
  if (state.DemoRunning) return std::nullopt;
  if (state.NetworkGame && state.CurrentPlayer != state.LocalPlayer) return std::nullopt;  // the peer's turn
  if (x < bounds.Left || x > bounds.Right || y < bounds.Top || y > bounds.Bottom) return std::nullopt;
  if (!state.GameActive) return std::nullopt;
  // x and y are at least 3 here, so the remainders are never negative.
  if ((x - 2) % kPitch == 0 || (y - 2) % kPitch == 0) return std::nullopt;  // a gap line
  const int column = (x - 3) / kPitch + 1;
  const int row = (y - 3) / kPitch + 1;
  if (BorderForbidden(UnscrambleByte(state.GameNumber), column, row)) return std::nullopt;
  return Square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
}

}  // namespace bramblox
