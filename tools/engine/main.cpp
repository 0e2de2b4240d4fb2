// bramblox-engine: the game on standard input and output, one command a line.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "command_line.h"
#include "command_queue.h"
#include "engine.h"
#include "input_stream.h"
#include "network_commands.h"

namespace {

// An answer that cannot be written ends the engine: nobody hears it, and a
// controller must not take silence for success.
[[noreturn]] void CannotWrite(int error) {
  std::fprintf(stderr, "bramblox-engine: cannot write the answer: %s\n",
               error != 0 ? std::strerror(error) : "output error");
  std::exit(1);
}

// Answers are buffered while more lines wait for theirs, and written (see
// FlushAnswers) before the engine waits for anything.
void WriteAnswer(std::string_view answer) {
  if (answer.empty()) return;
  errno = 0;
  if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size()) CannotWrite(errno);
}

void FlushAnswers() {
  errno = 0;
  if (std::fflush(stdout) != 0) CannotWrite(errno);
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
  KeepStandardStreamsTaken();
  QCoreApplication app(argc, argv);
  Session session;
  EngineNetwork network(session.engine());
  session.AddCommands(NetworkCommands());

  CommandQueue queue([&session](const InputLine& line) {
    WriteAnswer(session.Answer(line));
    return !session.quitting();
  });
  std::array<char, kQueuedBytes> buffer;
  InputStream* input = nullptr;
  // Reads what has come, as far as the queue has room, and answers it. A
  // command that runs the event loop (net_wait) comes back here as input
  // comes: then the lines are only queued, and the end of input cuts the
  // waiting short, as nobody is left to wait for.
  auto readable = [&] {
    queue.Take({buffer.data(), input->Read(buffer.data(), queue.Room())});
    if (input->Ended() && !queue.Ended()) {
      queue.End();
      network.EndWaits();
    }
    queue.AnswerAll();
    FlushAnswers();
    if (queue.Finished()) QCoreApplication::quit();  // the end of input acts as quit
    input->SetPaused(queue.Room() == 0 || queue.Finished());
  };
  InputStream stream(readable);
  input = &stream;
  // A command that waits (net_wait) lets the answers before it out first.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &FlushAnswers);
  return QCoreApplication::exec();
}
