#pragma once
// Turning a mouse-up on the field panel into the square it asks for. The
// pictures lie on a 40-pixel pitch with one-pixel gap lines between them; a
// click is ignored (no square) when it is out of turn, outside the pictures,
// on a gap line, made with no game running, or on a border square the human
// may not use.

#include <cstdint>
#include <optional>

#include "core/rules/game_state.h"

namespace bramblox {

// The area of the field panel that takes clicks, inclusive limits in panel
// pixels: the top-left pixel of square (1,1) to the bottom-right of (9,6).
struct TClickBounds {
  std::uint16_t Left;
  std::uint16_t Top;
  std::uint16_t Right;
  std::uint16_t Bottom;
};

std::optional<Square> ClickedSquare(const GameState& state, const TClickBounds& bounds, int x, int y);

}  // namespace bramblox
