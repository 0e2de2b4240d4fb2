/*
 * Passes the high-score table's requests on to two windows made once in the constructor. Most
 * calls go straight to HiscForm; the name question alone is answered later, through a callback.
 */
#include "hiscore_dialogs.h"

#include <QLineEdit>
#include <utility>

#include "center_form.h"
#include "hisc_form.h"
#include "input_name.h"
#include "open_dialog.h"

namespace bramblox {

HiscoreDialogs::HiscoreDialogs(QWidget& mainWindow, HiscoreStore& store)
    : HiscForm(new THiscForm(&mainWindow, store)), InputName(new TInputName(&mainWindow)), mainWindow_(mainWindow) {}

bool HiscoreDialogs::RecordsReady() const { return HiscForm->RecordsReady(); }

void HiscoreDialogs::ReadRecords() { HiscForm->ReadRecords(); }

void HiscoreDialogs::ShowScores() { HiscForm->ShowScores(); }

void HiscoreDialogs::AskRecordName(std::function<void(std::optional<std::string>)> answered) {
  CenterForm(*InputName, mainWindow_);
  // The callback is moved into the handler because this function returns before the player
  // answers. Any result but Accepted counts as a refusal, while an empty name accepted with OK is
  // still passed on.
  OpenForAnswer(*InputName, [this, answered = std::move(answered)](int result) {
    if (result == QDialog::Accepted) {
      answered(InputName->Edit1->text().toStdString());
    } else {
      answered(std::nullopt);
    }
  });
}

void HiscoreDialogs::RecordsChanged() { HiscForm->RecordsChanged(); }

}  // namespace bramblox
