#include "hiscore_dialogs.h"

#include <QLineEdit>

#include "center_form.h"
#include "hisc_form.h"
#include "input_name.h"

namespace bramblox {

HiscoreDialogs::HiscoreDialogs(QWidget& mainWindow, HiscoreTable& table)
    : HiscForm(new THiscForm(&mainWindow, table)), InputName(new TInputName(&mainWindow)), mainWindow_(mainWindow) {}

bool HiscoreDialogs::HiscoreWindowReady() const { return HiscForm->HiscoreWindowReady(); }

void HiscoreDialogs::HiscoreInit() { HiscForm->HiscoreInit(); }

void HiscoreDialogs::ShowScores() { HiscForm->ShowScores(); }

HiscoreWindow::RecordName HiscoreDialogs::AskRecordName() {
  CenterForm(*InputName, mainWindow_);
  const bool ok = InputName->exec() == QDialog::Accepted;
  return {ok, InputName->Edit1->text().toStdString()};
}

void HiscoreDialogs::PutHiscoreToForm() { HiscForm->PutHiscoreToForm(); }

}  // namespace bramblox
