// bramblox-engine: the game on standard input and output, one command a line.

#include <cstdio>
#include <iostream>
#include <string>

#include "engine.h"
#include "line_reader.h"

int main() {
  using namespace bramblox::engine;
  std::ios::sync_with_stdio(false);
  Session session;
  LineReader reader;

  auto answerWaitingLines = [&] {
    while (!session.quitting()) {
      const auto line = reader.Next();
      if (!line) return;
      const std::string out = session.Answer(*line);
      if (out.empty()) continue;
      std::cout << out;
      std::cout.flush();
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
    if (const auto last = reader.Finish(); last && !session.quitting()) {
      std::cout << session.Answer(*last);
    }
  }
  return 0;  // end of input acts as quit
}
