/*
 * Each call becomes one line of text, the method's name and then its numbers, appended to a single
 * public list that a test can compare whole or count in.
 */
#pragma once
// A display that remembers what the game asked of it, in order.

#include <string>
#include <vector>

#include "core/rules/display.h"

namespace bramblox::testing {

class RecordingDisplay : public Display {
 public:
  std::vector<std::string> calls;  // e.g. "AnimateMove 3 4 1", "Delay 55"

  void RefreshCell(int column, int row) override { Add("RefreshCell", column, row); }
  void RefreshAll() override { calls.push_back("RefreshAll"); }
  void AnimateMove(int column, int row, Player player) override { Add("AnimateMove", column, row, player); }
  void ShowCounters() override { calls.push_back("ShowCounters"); }
  void ShowContinues() override { calls.push_back("ShowContinues"); }
  void ShowCurrentPlayer(Player player) override { Add("ShowCurrentPlayer", player); }
  void AnnounceWinner(Player player) override { Add("AnnounceWinner", player); }
  void Delay(int milliseconds) override { Add("Delay", milliseconds); }

  // Compares whole lines, arguments included: after Delay(55), Count("Delay 55") gives 1 and
  // Count("Delay") gives 0.
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

 private:
  template <typename... Args>
  void Add(const char* name, Args... args) {
    // The fold below runs left to right, so the numbers keep the order of the call; with no
    // numbers the line is the bare name.
    std::string line = name;
    ((line += ' ', line += std::to_string(args)), ...);
    calls.push_back(line);
  }
};

}  // namespace bramblox::testing
