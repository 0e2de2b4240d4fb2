// The queue between the engine's input and its answers: every line answered
// once and in order, never more input held than its bound, also while a
// command runs the event loop and more input comes.

#include "engine/command_queue.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace bramblox::engine {
namespace {

// Numbered lines, "1 name\n2 name\n...".
std::string NumberedLines(int first, int count) {
  std::string lines;
  for (int i = first; i < first + count; ++i) lines += std::to_string(i) + " name\n";
  return lines;
}

// The input as the main loop hands it over: pieces of random size, never
// more than the queue has room for.
class Input {
 public:
  explicit Input(std::string bytes) : bytes_(std::move(bytes)) {}
  // Hands over one piece; false when all is handed over.
  bool Give(CommandQueue& queue) {
    if (at_ == bytes_.size()) return false;
    const std::size_t size = std::min<std::size_t>({random_() % 9000 + 1, queue.Room(), bytes_.size() - at_});
    queue.Take(std::string_view(bytes_).substr(at_, size));
    at_ += size;
    return true;
  }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
  std::mt19937 random_{5};
};

struct Answered {
  std::vector<std::string> lines;
  CommandQueue::Answer Recorder() {
    return [this](const InputLine& line) {
      lines.push_back(line.text);
      return line.text != "quit";
    };
  }
};

TEST(CommandQueue, AnswersALargeInputInOrderWithinItsBound) {
  Answered answered;
  CommandQueue queue(answered.Recorder());
  Input input(NumberedLines(1, 200000));
  while (input.Give(queue)) queue.AnswerAll();
  queue.End();
  queue.AnswerAll();
  EXPECT_TRUE(queue.Finished());
  ASSERT_EQ(answered.lines.size(), 200000u);
  for (int i = 0; i < 200000; ++i)
    ASSERT_EQ(answered.lines[static_cast<std::size_t>(i)], std::to_string(i + 1) + " name");
  EXPECT_LE(queue.PeakHeld(), kQueuedBytes);
  EXPECT_EQ(queue.Room(), kQueuedBytes);
}

// A command that waits (net_wait) runs the event loop, and the main loop
// hands over input meanwhile, as long as the queue has room.
TEST(CommandQueue, InputThatComesDuringAWaitWaitsItsTurnWithinTheBound) {
  Input input("wait\n" + NumberedLines(1, 100000));
  std::vector<std::string> answered;
  std::size_t leftAfterTheWait = 0;
  CommandQueue* running = nullptr;
  // Each line's answer is written once its command is done.
  CommandQueue queue([&](const InputLine& line) {
    if (line.text == "wait") {
      while (running->Room() > 0 && input.Give(*running)) running->AnswerAll();
      leftAfterTheWait = input.left();
    }
    answered.push_back(line.text);
    return true;
  });
  running = &queue;
  while (input.Give(queue)) queue.AnswerAll();
  queue.End();
  queue.AnswerAll();
  EXPECT_GT(leftAfterTheWait, 0u) << "the wait took in no more than the bound";
  EXPECT_LE(queue.PeakHeld(), kQueuedBytes);
  ASSERT_EQ(answered.size(), 100001u);
  EXPECT_EQ(answered[0], "wait");
  for (int i = 1; i <= 100000; ++i) ASSERT_EQ(answered[static_cast<std::size_t>(i)], std::to_string(i) + " name");
}

// An endless line is not kept: the queue always has room for the line end.
TEST(CommandQueue, AnEndlessLineLeavesRoom) {
  Answered answered;
  CommandQueue queue(answered.Recorder());
  const std::string x(kQueuedBytes, 'x');
  for (int i = 0; i < 50; ++i) {
    queue.Take(std::string_view(x).substr(0, queue.Room()));
    queue.AnswerAll();
    ASSERT_GT(queue.Room(), 0u);
  }
  queue.Take("\nname\n");
  queue.AnswerAll();
  EXPECT_EQ(answered.lines, (std::vector<std::string>{"", "name"}));
}

struct EndCase {
  const char* what;
  std::string input;
  bool endDuringAnswer;  // the input ends while the line `wait` is answered
  std::vector<std::string> answered;
};

TEST(CommandQueue, FinishesAtTheEndOfInputOrAtQuit) {
  const EndCase cases[] = {
      {"the last line has no line end", "a\nb", false, {"a", "b"}},
      {"quit stops the lines after it", "a\nquit\nb\n", false, {"a", "quit"}},
      {"the end during a wait: the lines after it are answered", "wait\nb\n", true, {"wait", "b"}},
      {"nothing at all", "", false, {}},
  };
  for (const EndCase& c : cases) {
    std::vector<std::string> answered;
    CommandQueue* running = nullptr;
    bool finishedDuringTheWait = true;
    CommandQueue queue([&](const InputLine& line) {
      if (line.text == "wait" && c.endDuringAnswer) {
        running->End();
        running->AnswerAll();
        finishedDuringTheWait = running->Finished();
      }
      answered.push_back(line.text);
      return line.text != "quit";
    });
    running = &queue;
    queue.Take(c.input);
    if (!c.endDuringAnswer) queue.End();
    queue.AnswerAll();
    EXPECT_TRUE(queue.Finished()) << c.what;
    EXPECT_EQ(answered, c.answered) << c.what;
    if (c.endDuringAnswer) {
      EXPECT_FALSE(finishedDuringTheWait) << c.what << ": not before the wait is answered";
    }
  }
}

}  // namespace
}  // namespace bramblox::engine
