#pragma once
// Placing a dialog over the main window before it is shown.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace bramblox {

// Top-left corner for a window of outer size `form` centred on the outer
// rectangle `main`; a window taller than the main one drops to 20 pixels
// below the main window's top.
QPoint CenteredTopLeft(const QRect& main, const QSize& form);

void CenterForm(QWidget& form, const QWidget& main);

}  // namespace bramblox
