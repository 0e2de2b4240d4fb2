#pragma once
// A saved game opened without holding the window's thread: the file is read
// and every turn played through and checked on a worker, on a game of its
// own (CheckGameRecord), while the window goes on; a long one shows its
// progress in a box with a Cancel button. The game played through is handed
// to the controller on the window's thread, which then asks about the
// running game as the command always has; a file that cannot be opened is
// told with its reason, and a cancelled one changes nothing.

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <memory>

#include "core/game/game_record_check.h"

class QDialog;
class QProgressBar;
class QWidget;

namespace bramblox {

class GameController;

class GameFileOpening : public QObject {
 public:
  GameFileOpening(QWidget* window, GameController& game);
  // The worker stopped and waited for: it stops within a few hundred turns.
  ~GameFileOpening() override;
  GameFileOpening(const GameFileOpening&) = delete;
  GameFileOpening& operator=(const GameFileOpening&) = delete;

  // Starts opening the file; an opening still under way is given up first.
  void Open(const QString& path);
  // The opening under way given up: nothing is opened, nothing told.
  void Cancel();
  // A file is being read and played through.
  bool Running() const { return worker_ != nullptr; }

  // How long an opening runs before its progress is shown: most open
  // sooner, and a box would only flash.
  void SetProgressDelay(int milliseconds) { progressDelayMs_ = milliseconds; }
  // The progress box, while it is shown.
  QDialog* ProgressBox() const { return box_; }

 private:
  // What the worker and the window's thread share: the turns to play
  // through and those done, and the stop asked for.
  struct Progress {
    std::atomic<std::size_t> total{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stop{false};
  };
  void Finished();
  void ShowProgress();
  void CloseBox();

  QWidget* window_;
  GameController& game_;
  QString path_;
  std::shared_ptr<Progress> progress_;
  QFutureWatcher<CheckedRecord>* worker_ = nullptr;
  int progressDelayMs_ = 400;
  QElapsedTimer elapsed_;
  QTimer progressTimer_;
  // The progress box, once shown; it belongs to the window.
  QDialog* box_ = nullptr;
  QProgressBar* bar_ = nullptr;
};

}  // namespace bramblox
