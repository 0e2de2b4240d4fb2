// bramblox-engine: the game on standard input and output, one command a line.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "command_line.h"
#include "engine.h"
#include "line_reader.h"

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
  Session session;
  LineReader reader;

  auto answerWaitingLines = [&] {
    while (!session.quitting()) {
      const auto line = reader.Next();
      if (!line) return;
      WriteAnswer(session.Answer(*line));
    }
  };

  // Input is taken as it comes, up to each line end, so a controller that
  // waits for every answer before it sends the next command is answered at
  // once (a block read would wait for a full buffer).
  std::string chunk;
  int ch;
  while (!session.quitting() && (ch = std::getc(stdin)) != EOF) {
    chunk.push_back(static_cast<char>(ch));
    if (ch != '\n' && chunk.size() < kMaxLineBytes) continue;
    reader.Feed(chunk);
    chunk.clear();
    answerWaitingLines();
  }
  if (!session.quitting()) {
    reader.Feed(chunk);
    answerWaitingLines();
    if (const auto last = reader.Finish(); last && !session.quitting()) WriteAnswer(session.Answer(*last));
  }
  return 0;  // end of input acts as quit
}
