#pragma once
// The application title, the game's texts in the language chosen, and the
// conversion of the game's UTF-8 texts.

#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>

namespace bramblox {

// Caption of the main window and of every plain message box.
inline const QString kApplicationTitle = QStringLiteral("Bramblox");

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every text the window shows is written in Russian and goes through
// Text::tr, so that it shows in the language chosen at start-up.
struct Text {
  Q_DECLARE_TR_FUNCTIONS(Bramblox)
};

// A text of the game itself (a message, a question, a fixed player name), in
// the language chosen; a text it does not know, such as a name typed by a
// player, stays as it is.
inline QString GameText(std::string_view utf8) { return Text::tr(std::string(utf8).c_str()); }

}  // namespace bramblox
