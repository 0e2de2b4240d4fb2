#pragma once
// A dialog made once and kept, opened for one question at a time without
// waiting for it (QDialog::open): the answer comes by the finished signal.

#include <functional>

class QDialog;

namespace bramblox {

// Opens the dialog, modal to its window; finished gets its result
// (QDialog::Accepted or Rejected) once, for this opening alone.
void OpenForAnswer(QDialog& dialog, std::function<void(int)> finished);

}  // namespace bramblox
