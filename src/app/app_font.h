#pragma once
// The game's fonts. The windows were laid out for an 8-point sans whose
// letters are a little narrower than most desktops' default; Liberation Sans
// has Arial's metrics, which come close, and Cyrillic. Liberation Serif
// stands in for Times New Roman the same way.

#include <QFont>

namespace bramblox {

// 8 points: every window's font.
QFont AppFont();
// Makes AppFont the font of every window, message boxes included. Call once,
// after the application object is made.
void UseAppFont();
// The serif of the rules window, at the given size in points.
QFont SerifFont(int pointSize);

}  // namespace bramblox
