// The straightforward engine the real one is timed against: it reads its
// lines with getline and answers each at once. It knows one command.

#include <iostream>
#include <string>

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::cout << (line == "protocol_version" ? "= 2\n\n" : "? unknown command\n\n") << std::flush;
  }
}
