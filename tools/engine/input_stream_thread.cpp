// Standard input where the main loop cannot watch it (Windows pipes and
// consoles): a thread reads it a line at a time into one bounded chunk and
// wakes the main loop when the chunk stops being empty. The thread waits
// while the chunk is full, so it reads no further ahead than that.

#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "input_stream.h"

namespace bramblox::engine {

namespace {

constexpr std::size_t kChunkBytes = 16 * 1024;
constexpr std::size_t kMaxPieceBytes = 4096;

// What the reading thread and the main thread share; the thread keeps it
// alive, as it may still be blocked in a read when the engine ends.
struct Shared {
  std::mutex mutex;
  std::condition_variable room;
  std::string chunk;
  bool ended = false;
  bool paused = false;
  bool woken = false;          // a call to `readable` is on its way
  bool endTold = false;        // Read() has given the end
  QTimer* receiver = nullptr;  // the main thread's; cleared at the end
  std::function<void()> readable;

  // Under the lock: wakes the main thread when there is something for it.
  void Wake() {
    if (woken || paused || endTold || receiver == nullptr || (chunk.empty() && !ended)) return;
    woken = true;
    QMetaObject::invokeMethod(
        receiver, [timer = receiver] { timer->start(); }, Qt::QueuedConnection);
  }
  // On the main thread, from the timer.
  void Woken() {
    {
      std::lock_guard lock(mutex);
      woken = false;
    }
    readable();
  }
};

void ReadInput(const std::shared_ptr<Shared>& shared) {
  std::string line;
  int ch = 0;
  while (ch != EOF) {
    // Up to a line end, as it comes: a controller that waits for each answer
    // is answered at once.
    while (line.size() < kMaxPieceBytes && (ch = std::getc(stdin)) != EOF) {
      line.push_back(static_cast<char>(ch));
      if (ch == '\n') break;
    }
    std::unique_lock lock(shared->mutex);
    shared->room.wait(lock, [&] { return shared->chunk.size() < kChunkBytes; });
    shared->chunk.append(line);
    line.clear();
    shared->Wake();
  }
  std::lock_guard lock(shared->mutex);
  shared->ended = true;
  shared->Wake();
}

}  // namespace

// The thread's call starts a timer rather than reading itself: a command
// that runs the event loop (net_wait) must see the session's own posted
// calls, which the event loop holds back while it delivers a posted call.
struct InputStream::Source {
  QTimer receiver;
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

InputStream::InputStream(std::function<void()> readable) : source_(std::make_unique<Source>()) {
  source_->receiver.setSingleShot(true);
  source_->receiver.setInterval(0);
  QObject::connect(&source_->receiver, &QTimer::timeout, [shared = source_->shared.get()] { shared->Woken(); });
  source_->shared->receiver = &source_->receiver;
  source_->shared->readable = std::move(readable);
  std::thread([shared = source_->shared] { ReadInput(shared); }).detach();
}

InputStream::~InputStream() {
  std::lock_guard lock(source_->shared->mutex);
  source_->shared->receiver = nullptr;
}

std::size_t InputStream::Read(char* buffer, std::size_t size) {
  Shared& shared = *source_->shared;
  std::lock_guard lock(shared.mutex);
  const std::size_t taken = std::min(size, shared.chunk.size());
  shared.chunk.copy(buffer, taken);
  shared.chunk.erase(0, taken);
  if (shared.chunk.empty() && shared.ended) shared.endTold = true;
  shared.room.notify_one();
  shared.Wake();  // what is left, as the descriptor's watch would fire again
  return taken;
}

bool InputStream::Ended() const {
  std::lock_guard lock(source_->shared->mutex);
  return source_->shared->ended && source_->shared->chunk.empty();
}

void InputStream::SetPaused(bool paused) {
  std::lock_guard lock(source_->shared->mutex);
  source_->shared->paused = paused;
  source_->shared->Wake();
}

// The C runtime gives closed standard streams no descriptor to take.
void KeepStandardStreamsTaken() {}

}  // namespace bramblox::engine
