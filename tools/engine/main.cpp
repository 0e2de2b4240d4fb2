// bramblox-engine: the game on standard input and output, one command a line.

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "command_line.h"
#include "engine.h"
#include "line_reader.h"
#include "network_commands.h"

namespace {

// An answer that cannot be written ends the engine: nobody hears it, and a
// controller must not take silence for success.
void WriteAnswer(std::string_view answer) {
  if (answer.empty()) return;
  errno = 0;
  const bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size();
  if (written && std::fflush(stdout) == 0) return;
  const int error = errno;
  std::fprintf(stderr, "bramblox-engine: cannot write the answer: %s\n",
               error != 0 ? std::strerror(error) : "output error");
  std::exit(1);
}

// Standard output closed at the start (`>&-`): the descriptor stays taken, so
// no file the engine opens takes its place, and the first answer fails.
void KeepStandardOutputTaken() {
#if !defined(_WIN32)
  if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
    const int fd = open("/dev/null", O_RDONLY);
    if (fd >= 0 && fd != STDOUT_FILENO) close(fd);
  }
#endif
}


// Standard input is read on a thread of its own, so that the game's network
// session (its keep-alives, the peer's moves) goes on between commands. The
// lines are answered in order on the main thread.
class InputLines {
 public:
  explicit InputLines(QObject* receiver, std::function<void()> wake) : receiver_(receiver), wake_(std::move(wake)) {}

  void Push(std::optional<bramblox::engine::InputLine> line) {
    std::lock_guard lock(mutex_);
    if (line) {
      lines_.push_back(std::move(*line));
    } else {
      ended_ = true;
    }
    if (receiver_) QMetaObject::invokeMethod(receiver_, wake_, Qt::QueuedConnection);
  }
  std::optional<bramblox::engine::InputLine> Pop() {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return std::nullopt;
    auto line = std::move(lines_.front());
    lines_.pop_front();
    return line;
  }
  bool Ended() {
    std::lock_guard lock(mutex_);
    return ended_ && lines_.empty();
  }
  // The main thread is done: nothing is handed to it any more.
  void Close() {
    std::lock_guard lock(mutex_);
    receiver_ = nullptr;
  }

 private:
  std::mutex mutex_;
  std::deque<bramblox::engine::InputLine> lines_;
  bool ended_ = false;
  QObject* receiver_;
  std::function<void()> wake_;
};

// Input is taken as it comes, up to each line end, so a controller that
// waits for every answer before it sends the next command is answered at
// once (a block read would wait for a full buffer).
void ReadInput(const std::shared_ptr<InputLines>& input) {
  using namespace bramblox::engine;
  LineReader reader;
  std::string chunk;
  int ch;
  auto hand = [&] {
    while (auto line = reader.Next()) input->Push(std::move(line));
  };
  while ((ch = std::getc(stdin)) != EOF) {
    chunk.push_back(static_cast<char>(ch));
    if (ch != '\n' && chunk.size() < kMaxLineBytes) continue;
    reader.Feed(chunk);
    chunk.clear();
    hand();
  }
  reader.Feed(chunk);
  hand();
  if (auto last = reader.Finish()) input->Push(std::move(last));
  input->Push(std::nullopt);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace bramblox::engine;
  if (argc > 1) return AnswerCommandLine({argv + 1, argv + argc});
  // A reader that went away, or the file size limit on the output, shows as
  // a failed write (EPIPE, EFBIG), reported and ended; not as a silent death.
#if defined(SIGPIPE)
  std::signal(SIGPIPE, SIG_IGN);
#endif
#if defined(SIGXFSZ)
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  KeepStandardOutputTaken();
  QCoreApplication app(argc, argv);
  Session session;
  EngineNetwork network(session.engine());
  session.AddCommands(NetworkCommands());

  bool answering = false;
  std::shared_ptr<InputLines> input;
  // Answers the lines that have come; a command that waits for the network
  // runs the event loop, and lines that come meanwhile wait their turn.
  auto answer = [&] {
    if (answering) return;
    answering = true;
    while (!session.quitting()) {
      const auto line = input->Pop();
      if (!line) break;
      WriteAnswer(session.Answer(*line));
    }
    answering = false;
    if (session.quitting() || input->Ended()) QCoreApplication::quit();  // end of input acts as quit
  };
  // The lines are answered from a timer rather than from the call posted by
  // the reading thread: a command that runs the event loop (net_wait) must
  // see the session's own posted calls, which the event loop holds back
  // while it delivers a posted call.
  QTimer kick;
  kick.setSingleShot(true);
  kick.setInterval(0);
  QObject::connect(&kick, &QTimer::timeout, answer);
  input = std::make_shared<InputLines>(&app, [&kick] { kick.start(); });
  std::thread([input] { ReadInput(input); }).detach();
  QCoreApplication::exec();
  input->Close();
  return 0;
}
