#pragma once
// The settings dialog: whether each player's move is animated, whether the
// name of the player to move is coloured, whether player 2's chips bear a
// mark and whether the window keeps to high contrast. Made once and kept; between
// showings its boxes equal the settings. Only OK changes the settings; every
// other way out puts the boxes back as they were.

#include <QDialog>
#include <functional>

#include "display_settings.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace bramblox {

class TParams : public QDialog {
 public:
  // Make it after the settings have been read: its boxes start from them.
  TParams(QWidget* parent, DisplaySettings& settings);  // FormCreate

  QFrame* Panel1;
  QLabel* Label1;
  QCheckBox* CheckBox1;  // Indicate1
  QCheckBox* CheckBox2;  // Indicate2
  QFrame* Bevel1;
  QFrame* Panel2;
  QCheckBox* CheckBox3;  // ColoredPlayers
  QCheckBox* CheckBox4;  // MarkSecondPlayer
  QCheckBox* CheckBox5;  // HighContrast
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Отмена

  // Called when OK has changed the settings.
  std::function<void()> onChanged;

  // Every way of closing ends here: OK, Отмена, Esc and the close box.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void Button1Click();
  void FormClose();

  DisplaySettings& settings_;
  bool SavedChecks[5]{};
  bool OkPressed = false;
};

}  // namespace bramblox
