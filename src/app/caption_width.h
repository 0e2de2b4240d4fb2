#pragma once
// Room for a window's caption. The desktop draws the caption in the window's
// title bar, beside the window's icon and buttons, and cuts it short ("B…")
// when the window is too narrow for it.

#include <QString>

class QMessageBox;
class QWidget;

namespace bramblox {

// The narrowest window in which `caption` shows whole: the caption in the
// system's title font, in bold as many window managers draw it, and room for
// the icon and three buttons.
int CaptionWidth(const QString& caption);

// Widens a dialog of fixed size with hand-placed controls to the width its
// caption needs, if it is narrower. The controls keep their places relative
// to each other, centred in the new width; a frame across the whole width is
// stretched with it. Call once every control is placed.
void FitDialogToCaption(QWidget& dialog);

// Keeps a message box at least as wide as its caption needs. Call once its
// icon and texts are set: these lay the box out anew.
void FitMessageBoxToCaption(QMessageBox& box);

}  // namespace bramblox
