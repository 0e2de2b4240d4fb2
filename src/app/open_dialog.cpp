/*
 * Opens a reusable dialog and passes its result to a handler that serves one opening.
 */
#include "open_dialog.h"

#include <QDialog>
#include <memory>
#include <utility>

namespace bramblox {

void OpenForAnswer(QDialog& dialog, std::function<void(int)> finished) {
  // Shared because the lambda needs the connection's handle before connect has returned it.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection =
      QObject::connect(&dialog, &QDialog::finished, &dialog, [connection, finished = std::move(finished)](int result) {
        // The dialog outlives this opening; left connected, the handler would run again at the
        // next one.
        QObject::disconnect(*connection);
        finished(result);
      });
  dialog.open();
}

}  // namespace bramblox
