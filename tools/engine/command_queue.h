#pragma once
// The engine's input between its reading and its answers. The queue holds at
// most kQueuedBytes of input, and whoever reads the input takes no more than
// Room() gives: a controller that writes without reading waits for the
// engine, and the engine does not grow. A command that runs the event loop
// (net_wait) may let more input in meanwhile; its lines wait their turn.

#include <cstddef>
#include <functional>
#include <string_view>

#include "line_reader.h"

namespace bramblox::engine {

inline constexpr std::size_t kQueuedBytes = 64 * 1024;

class CommandQueue {
 public:
  // Answers one line; false when no more lines are to be answered (quit).
  using Answer = std::function<bool(const InputLine&)>;

  explicit CommandQueue(Answer answer) : answer_(std::move(answer)) {}

  // How many more bytes of input the queue takes now.
  std::size_t Room() const { return kQueuedBytes - reader_.Buffered(); }
  // Queues input that came, at most Room() bytes.
  void Take(std::string_view bytes);
  // The input has ended: its unterminated last line is a line too.
  void End() { ended_ = true; }
  bool Ended() const { return ended_; }
  // Answers the queued lines in order until none is left. Called again while
  // it answers (by a command that runs the event loop) it returns at once:
  // the running call answers the lines that came meanwhile.
  void AnswerAll();
  // Quit was answered, or the input has ended and every line is answered.
  bool Finished() const { return stopped_ || (ended_ && !answering_ && reader_.Buffered() == 0); }
  // The most bytes the queue has held at once.
  std::size_t PeakHeld() const { return peakHeld_; }

 private:
  Answer answer_;
  LineReader reader_;
  bool ended_ = false;
  bool answering_ = false;
  bool stopped_ = false;
  std::size_t peakHeld_ = 0;
};

}  // namespace bramblox::engine
