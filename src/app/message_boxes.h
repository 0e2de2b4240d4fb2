#pragma once
// The kinds of message box the game shows: a plain one with an OK button
// captioned with the application title, an error box, and the Yes/No
// question. Each opens without waiting (QDialog::open), modal to its window,
// and hands its answer on once it is closed; it deletes itself then.

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

namespace bramblox {

// closed runs once OK (or the close box) closed it.
void ShowPlainMessage(QWidget* parent, const QString& text, std::function<void()> closed = {});
// An error box: the same with the error icon.
void ShowErrorBox(QWidget* parent, const QString& text, std::function<void()> closed = {});
// The same two, the box handed back for its owner to close: the one shown on
// the connection dialog, or for a player who left, is a box the network play
// waits for nowhere.
QMessageBox* OpenPlainMessage(QWidget* parent, const QString& text);
QMessageBox* OpenErrorBox(QWidget* parent, const QString& text);
// answered(true) on Yes; No, Esc and the close box answer false.
void AskYesNo(QWidget* parent, const QString& caption, const QString& text, std::function<void(bool)> answered);

}  // namespace bramblox
