#pragma once
// The application title and the conversion of the game's UTF-8 texts.

#include <QString>
#include <string_view>

namespace bramblox {

// Caption of the main window and of every plain message box.
inline const QString kApplicationTitle = QStringLiteral("Bramblox");

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace bramblox
