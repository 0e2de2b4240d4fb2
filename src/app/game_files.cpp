/*
 * Lets the player pick a path for a saved game and writes the game to it. Saving runs in two steps
 * that fail in their own ways: the controller first fills a record or names a RecordFault, then
 * the record's text goes to disk or yields a SaveFailure. A fault in the first step ends the save
 * before the file is touched.
 */
#include "game_files.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <filesystem>

#include "app_texts.h"
#include "core/game/game_controller.h"
#include "core/game/game_record_file.h"
#include "game_texts.h"
#include "message_boxes.h"

namespace bramblox {

namespace {

QString NameFilter() { return Text::tr("Игры Bramblox (*.%1)").arg(kGameFileSuffix); }

// Goes through UTF-16, so a name in Cyrillic does not depend on the system's narrow code page.
std::filesystem::path PathOf(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

}  // namespace

GameFileChooser StandardGameFileDialogs() {
  return {
      [](QWidget* parent) { return QFileDialog::getOpenFileName(parent, Text::tr("Открыть игру"), {}, NameFilter()); },
      [](QWidget* parent) {
        // A name is offered, so that Enter alone saves the game.
        const QString offered =
            SuggestedGameFileName(QDate::currentDate().toString(Qt::ISODate)) + QLatin1Char('.') + kGameFileSuffix;
        // Empty after a cancel, and it must stay empty: with an extension added it would pass for
        // a chosen file.
        QString path = QFileDialog::getSaveFileName(parent, Text::tr("Сохранить игру"), offered, NameFilter());
        // A name typed without its extension gets it, so that the file is
        // known for a saved game again.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + kGameFileSuffix;
        return path;
      },
  };
}

std::string RecordDate() { return QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate).toStdString(); }

bool SaveGameFile(QWidget* parent, const GameController& game, const QString& path) {
  GameRecord record;
  if (const std::optional<RecordFault> fault = game.WriteDown(record, RecordDate())) {
    ShowErrorBox(parent, GameSaveFaultText(*fault));
    return false;
  }
  if (const std::optional<SaveFailure> failure = SaveGameRecordFile(PathOf(path), WriteGameRecord(record))) {
    ShowErrorBox(parent, GameSaveFailureText(failure->cause));
    return false;
  }
  return true;
}

}  // namespace bramblox
