#pragma once
// High contrast: the desktop asks for it through the palette it gives the
// program (a high-contrast theme draws its frames in the text's colour, not
// in soft shades), or the player through the display setting. The window
// then uses a palette of black, white and yellow when the desktop's is not
// one already, draws the name of the player to move in the text's colour,
// and marks player 2's chips with a shape.

#include <QPalette>

namespace bramblox {

// Light against dark as WCAG measures it: 1 for equal colours, 21 for black
// on white.
double ContrastRatio(const QColor& a, const QColor& b);

// A palette of high contrast: text, buttons, the selection and the frames'
// dark shade at least 7:1 against their backgrounds.
bool IsHighContrast(const QPalette& palette);

// Black, white and yellow.
QPalette HighContrastPalette();

}  // namespace bramblox
