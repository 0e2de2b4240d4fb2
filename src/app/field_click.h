#pragma once
// Turning a mouse-up on the field panel into the square it hits. The
// pictures lie on a 40-pixel pitch with one-pixel gap lines between them; a
// click outside the pictures or on a gap line hits no square. Whether the
// game takes the square is the game controller's question.

#include <cstdint>
#include <optional>

#include "core/rules/field.h"

namespace bramblox {

// The area of the field panel that takes clicks, inclusive limits in panel
// pixels: the top-left pixel of square (1,1) to the bottom-right of (9,6).
struct TClickBounds {
  std::uint16_t Left;
  std::uint16_t Top;
  std::uint16_t Right;
  std::uint16_t Bottom;
};

std::optional<Square> ClickedSquare(const TClickBounds& bounds, int x, int y);

}  // namespace bramblox
