#pragma once
// Qt's own words (the buttons of message boxes, the edit's context menu) in
// Russian, like the rest of the game, whatever the desktop's language.

namespace bramblox {

// Installs Qt's Russian translation into the running application. False when
// the translation file is missing; Qt then speaks English.
bool InstallRussianQtTexts();

}  // namespace bramblox
