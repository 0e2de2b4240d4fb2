#pragma once
// The computer's turn of a free game chosen on a worker thread, so that the
// window stays responsive while the deeper levels think. The worker sees
// only its copy of the position; the answer comes back on the window's
// thread, to GameController::ComputerChose, which drops it when the request
// was given up meanwhile. Giving up sets the worker's stop flag at once.

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <memory>
#include <vector>

#include "core/game/computer_thinker.h"

namespace bramblox {

class GameController;

class BackgroundThinker : public QObject, public ComputerThinker {
 public:
  explicit BackgroundThinker(GameController& game);
  // Stops every worker and waits for it: at once, since each stops at its
  // next position.
  ~BackgroundThinker() override;
  BackgroundThinker(const BackgroundThinker&) = delete;
  BackgroundThinker& operator=(const BackgroundThinker&) = delete;

  void Think(const ThinkRequest& request) override;
  void StopThinking() override;

  // A worker is still running (a given-up one included).
  bool Busy() const { return !workers_.empty(); }

 private:
  struct Worker {
    std::shared_ptr<std::atomic<bool>> stop;
    QFutureWatcher<ComputerChoice>* watcher;
  };
  void Finished(QFutureWatcher<ComputerChoice>* watcher);

  GameController& game_;
  std::vector<Worker> workers_;
};

}  // namespace bramblox
