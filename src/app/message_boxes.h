#pragma once
// The kinds of message box the game shows: a plain one with an OK button
// captioned with the application title, an error box, and the Yes/No
// question.

#include <QString>

class QWidget;

namespace bramblox {

void ShowPlainMessage(QWidget* parent, const QString& text);
// An error box: the same with the error icon.
void ShowErrorBox(QWidget* parent, const QString& text);
// True on Yes.
bool AskYesNo(QWidget* parent, const QString& caption, const QString& text);

}  // namespace bramblox
