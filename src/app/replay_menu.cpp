/*
 * Builds the submenu for stepping through a game and ties its four items to the game controller. A
 * triggered item calls straight into the controller and does not update the menu itself;
 * ShowControls does that by asking the controller which directions are open, so it has to be
 * called again whenever the position changes.
 */
#include "replay_menu.h"

#include <QKeySequence>
#include <QMenu>

#include "app_texts.h"
#include "core/game/game_controller.h"

namespace bramblox {

namespace {

// Keys the field's cursor (the arrows, Space, Enter) and the other items
// leave free.
QAction* AddStep(QMenu& menu, const char* objectName, const QString& caption, Qt::Key key) {
  QAction* action = menu.addAction(caption);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setShortcut(QKeySequence(key));
  // Greyed until ShowControls first runs; a disabled action's shortcut does nothing either.
  action->setEnabled(false);
  return action;
}

}  // namespace

ReplayMenu::ReplayMenu(QMenu& gameMenu, GameController& game) : game_(game) {
  Menu = gameMenu.addMenu(Text::tr("Прос&мотр"));
  Menu->menuAction()->setObjectName(QStringLiteral("ReplayMenu"));
  ToStart = AddStep(*Menu, "ToStart", Text::tr("&В начало"), Qt::Key_Home);
  StepBack = AddStep(*Menu, "StepBack", Text::tr("Ход &назад"), Qt::Key_PageUp);
  StepForward = AddStep(*Menu, "StepForward", Text::tr("Ход в&перёд"), Qt::Key_PageDown);
  ToEnd = AddStep(*Menu, "ToEnd", Text::tr("В &конец"), Qt::Key_End);
  // The lambdas hold this object's address, so it must stay in place for as long as the items can
  // be triggered.
  QObject::connect(ToStart, &QAction::triggered, Menu, [this] { game_.StepToStart(); });
  QObject::connect(StepBack, &QAction::triggered, Menu, [this] { game_.StepBack(); });
  QObject::connect(StepForward, &QAction::triggered, Menu, [this] { game_.StepForward(); });
  QObject::connect(ToEnd, &QAction::triggered, Menu, [this] { game_.StepToEnd(); });
}

// One answer serves two items: where no step back is possible, the start is already reached, and
// likewise for the end.
void ReplayMenu::ShowControls() {
  const bool back = game_.CanStepBack();
  const bool forward = game_.CanStepForward();
  ToStart->setEnabled(back);
  StepBack->setEnabled(back);
  StepForward->setEnabled(forward);
  ToEnd->setEnabled(forward);
}

}  // namespace bramblox
