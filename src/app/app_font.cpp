#include "app_font.h"

#include <QApplication>
#include <QStringList>

namespace bramblox {

QFont AppFont() {
  QFont font;
  // Where Liberation Sans is missing (Windows), Arial has the same widths.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

void UseAppFont() { QApplication::setFont(AppFont()); }

QFont SerifFont(int pointSize) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")});
  font.setStyleHint(QFont::Serif);
  font.setPointSize(pointSize);
  return font;
}

}  // namespace bramblox
