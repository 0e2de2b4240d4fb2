#pragma once
// The About message of the Help menu.

namespace bramblox {

// The program's name and version in a plain box with an OK button, centred
// on the screen; opened without waiting, gone once closed.
void ShowAbout();

}  // namespace bramblox
