#pragma once
// Saved games in the window: the files' extension, the choice of a file
// (behind a seam, so that tests choose without a dialog), and saving with
// every failure told to the player; opening is GameFileOpening's.

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace bramblox {

class GameController;

// The extension of a saved game, without its dot.
inline const QString kGameFileSuffix = QStringLiteral("bramblox");

// Asks for the file to open or to save a game in: its path, or empty when
// the player cancelled. The standard file dialogs unless a test sets others.
struct GameFileChooser {
  std::function<QString(QWidget* parent)> toOpen;
  std::function<QString(QWidget* parent)> toSave;
};
GameFileChooser StandardGameFileDialogs();

// Today's date in UTC, as a record gives it.
std::string RecordDate();

// The game written down into the file, dated today; a failure is told in a
// message box. True when saved.
bool SaveGameFile(QWidget* parent, const GameController& game, const QString& path);

}  // namespace bramblox
