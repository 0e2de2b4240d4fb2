/*
 * Reads and checks a game file on a worker thread while the window stays responsive. Open starts
 * the worker and a timer; ShowProgress polls the shared counters and puts up a box if the work
 * takes long. It ends in Finished, which hands over the game or shows the fault, or in Cancel,
 * which drops the result. A worker_ that is not null means an opening is under way.
 */
#include "game_file_opening.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <filesystem>

#include "app_texts.h"
#include "core/game/game_controller.h"
#include "core/game/game_record_file.h"
#include "game_texts.h"
#include "message_boxes.h"

namespace bramblox {

GameFileOpening::GameFileOpening(QWidget* window, GameController& game) : window_(window), game_(game) {
  progressTimer_.setInterval(50);
  connect(&progressTimer_, &QTimer::timeout, this, [this] { ShowProgress(); });
}

GameFileOpening::~GameFileOpening() { Cancel(); }

void GameFileOpening::Open(const QString& path) {
  Cancel();
  path_ = path;
  progress_ = std::make_shared<Progress>();
  worker_ = new QFutureWatcher<CheckedRecord>(this);
  connect(worker_, &QFutureWatcher<CheckedRecord>::finished, this, [this] { Finished(); });
  const std::filesystem::path file(path.toStdU16String());
  // The worker gets copies of the path and of the shared pointer, not this object; the counters
  // stay alive for as long as either side holds them.
  worker_->setFuture(QtConcurrent::run([file, progress = progress_] {
    const ParsedRecord parsed = ReadGameRecordFile(file);
    if (!parsed.record) return CheckedRecord{nullptr, parsed.fault};
    progress->total = parsed.record->turns.size();
    return CheckGameRecord(*parsed.record, [&progress](std::size_t done) {
      progress->done = done;
      return !progress->stop;
    });
  }));
  progressTimer_.start();
  elapsed_.start();
}

// Disconnecting before the wait keeps a cancelled opening from reaching Finished. The wait blocks
// until the worker returns, and stop is looked at only in the check's callback, so reading the
// file is not cut short.
void GameFileOpening::Cancel() {
  if (!worker_) return;
  progress_->stop = true;
  worker_->disconnect(this);
  worker_->waitForFinished();
  delete worker_;
  worker_ = nullptr;
  progressTimer_.stop();
  CloseBox();
}

void GameFileOpening::CloseBox() {
  if (!box_) return;
  // Disconnected first so that closing the box does not call Cancel again. Deletion is deferred
  // because this can run inside the box's own finished signal.
  box_->disconnect(this);
  box_->deleteLater();
  box_ = nullptr;
}

void GameFileOpening::ShowProgress() {
  // A file done within the delay never shows a box; once shown, the box is only updated.
  if (!box_ && elapsed_.elapsed() < progressDelayMs_) return;
  if (!box_) {
    // A box of its own: QProgressDialog handles events inside setValue.
    box_ = new QDialog(window_);
    box_->setWindowTitle(kApplicationTitle);
    box_->setWindowModality(Qt::WindowModal);
    box_->setMinimumWidth(400);
    auto* layout = new QVBoxLayout(box_);
    auto* label = new QLabel(Text::tr("Открывается игра из файла «%1»…").arg(QFileInfo(path_).fileName()));
    label->setWordWrap(true);  // a long file name
    layout->addWidget(label);
    bar_ = new QProgressBar;
    layout->addWidget(bar_);
    auto* cancel = new QPushButton(Text::tr("Отмена"));
    layout->addWidget(cancel, 0, Qt::AlignRight);
    // Closed in any way (Esc, the close box), it cancels.
    connect(box_, &QDialog::finished, this, [this] { Cancel(); });
    connect(cancel, &QPushButton::clicked, box_, &QDialog::reject);
    box_->open();
  }
  bar_->setMaximum(static_cast<int>(progress_->total));
  bar_->setValue(static_cast<int>(progress_->done));
}

void GameFileOpening::Finished() {
  const CheckedRecord checked = worker_->result();
  // The watcher is still sending its signal here, so it is deleted later. Clearing worker_ makes a
  // Cancel or Open that comes from now on find nothing to stop.
  worker_->deleteLater();
  worker_ = nullptr;
  progressTimer_.stop();
  CloseBox();
  std::optional<RecordFault> fault;
  if (checked.game) {
    // A turn of the running game shown meanwhile is finished first, as a
    // command given while one is shown finishes it.
    game_.FinishShowing();
    fault = game_.OpenGame(checked.game);
  } else {
    fault = checked.fault;
  }
  if (fault) ShowErrorBox(window_, OpenFileFaultText(path_, *fault));
}

}  // namespace bramblox
