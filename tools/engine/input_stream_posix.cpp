// Standard input on POSIX: the main loop watches the descriptor, and each
// call reads once what has come.

#include <fcntl.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>

#include "input_stream.h"

namespace bramblox::engine {

struct InputStream::Source {
  QSocketNotifier notifier{STDIN_FILENO, QSocketNotifier::Read};
  bool ended = false;
};

InputStream::InputStream(std::function<void()> readable) : source_(std::make_unique<Source>()) {
  QObject::connect(&source_->notifier, &QSocketNotifier::activated, std::move(readable));
}

InputStream::~InputStream() = default;

std::size_t InputStream::Read(char* buffer, std::size_t size) {
  if (source_->ended || size == 0) return 0;
  const ssize_t got = ::read(STDIN_FILENO, buffer, size);
  if (got > 0) return static_cast<std::size_t>(got);
  // A signal or a spurious wake leaves the input as it was; anything else
  // (the end, a read error) ends it.
  if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  source_->ended = true;
  source_->notifier.setEnabled(false);
  return 0;
}

bool InputStream::Ended() const { return source_->ended; }

void InputStream::SetPaused(bool paused) {
  if (!source_->ended) source_->notifier.setEnabled(!paused);
}

void KeepStandardStreamsTaken() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is the closed one. Output gets a descriptor
    // open for reading only, so that its first write fails.
    const int taken = open("/dev/null", O_RDONLY);
    if (taken >= 0 && taken != fd) close(taken);
  }
}

}  // namespace bramblox::engine
