/*
 * Runs each choice on Qt's thread pool and takes it back through a watcher's finished signal. A
 * new request stops the earlier workers without waiting, so several may run at once, each listed
 * until it has finished.
 */
#include "background_thinker.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "core/game/game_controller.h"

namespace bramblox {

BackgroundThinker::BackgroundThinker(GameController& game) : game_(game) {}

BackgroundThinker::~BackgroundThinker() {
  StopThinking();
  for (const Worker& worker : workers_) {
    // Cut off before the wait, so that no answer reaches the game during destruction.
    worker.watcher->disconnect(this);
    worker.watcher->waitForFinished();
  }
}

void BackgroundThinker::Think(const ThinkRequest& request) {
  StopThinking();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  auto* watcher = new QFutureWatcher<ComputerChoice>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] { Finished(watcher); });
  workers_.push_back({stop, watcher});
  // Set last, once the signal is connected, so a quick finish isn't missed. The worker shares
  // ownership of the flag.
  watcher->setFuture(QtConcurrent::run([request, stop] { return ChooseComputerTurn(request, stop.get()); }));
}

void BackgroundThinker::StopThinking() {
  for (const Worker& worker : workers_) worker.stop->store(true);
}

void BackgroundThinker::Finished(QFutureWatcher<ComputerChoice>* watcher) {
  const ComputerChoice choice = watcher->result();
  std::erase_if(workers_, [watcher](const Worker& worker) { return worker.watcher == watcher; });
  // Deleted later, as this runs inside the watcher's own signal.
  watcher->deleteLater();
  game_.ComputerChose(choice);  // dropped there when given up or stopped
}

}  // namespace bramblox
