#include "field_click.h"

namespace bramblox {

namespace {
constexpr int kPitch = 40;
}

std::optional<Square> ClickedSquare(const TClickBounds& bounds, int x, int y) {
  if (x < bounds.Left || x > bounds.Right || y < bounds.Top || y > bounds.Bottom) return std::nullopt;
  // x and y are at least 3 here, so the remainders are never negative.
  if ((x - 2) % kPitch == 0 || (y - 2) % kPitch == 0) return std::nullopt;  // a gap line
  const int column = (x - 3) / kPitch + 1;
  const int row = (y - 3) / kPitch + 1;
  return Square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
}

}  // namespace bramblox
