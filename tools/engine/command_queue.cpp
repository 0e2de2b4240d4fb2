/*
 * Feeds input to the line reader and passes its lines one by one to the callback until that
 * returns false.
 */
#include "command_queue.h"

#include <algorithm>

namespace bramblox::engine {

void CommandQueue::Take(std::string_view bytes) {
  // Bytes beyond Room() are dropped, not kept for later.
  reader_.Feed(bytes.substr(0, Room()));
  peakHeld_ = std::max(peakHeld_, reader_.Buffered());
}

void CommandQueue::AnswerAll() {
  if (answering_) return;
  answering_ = true;
  while (!stopped_) {
    auto line = reader_.Next();
    // The unterminated tail is taken only after Next has no line left, so it comes last.
    if (!line && ended_) line = reader_.Finish();
    if (!line) break;
    stopped_ = !answer_(*line);
  }
  answering_ = false;
}

}  // namespace bramblox::engine
