// bramblox-engine: the game on standard input and output, one command a line.

#include <cstdio>
#include <iostream>

#include "engine.h"
#include "line_reader.h"

int main() {
  using namespace bramblox::engine;
  std::ios::sync_with_stdio(false);
  Session session;
  LineReader reader;

  auto answer = [&](const InputLine& line) {
    const std::string out = line.tooLong ? Session::TooLongLine() : session.HandleLine(line.text);
    if (out.empty()) return;
    std::cout << out;
    std::cout.flush();
  };

  char buffer[8192];
  while (!session.quitting()) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    if (got == 0) {
      if (auto last = reader.Finish()) answer(*last);
      break;  // end of input acts as quit
    }
    reader.Feed({buffer, got});
    while (!session.quitting()) {
      auto line = reader.Next();
      if (!line) break;
      answer(*line);
    }
  }
  return 0;
}
