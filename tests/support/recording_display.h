#pragma once
// A display that remembers what the game asked of it, in order.

#include <string>
#include <vector>

#include "core/display.h"

namespace bramblox::testing {

class RecordingDisplay : public Display {
 public:
  std::vector<std::string> calls;

  void RefreshCell(int column, int row) override { Add("cell " + Square(column, row)); }
  void RefreshAll() override { Add("all"); }
  void AnimateMove(int column, int row, Player player) override {
    Add("animate " + Square(column, row) + " " + std::to_string(player));
  }
  void ShowCounters() override { Add("counters"); }
  void ShowContinues() override { Add("continues"); }
  void ShowCurrentPlayer(Player player) override { Add("player " + std::to_string(player)); }
  void AnnounceWinner(Player player) override { Add("winner " + std::to_string(player)); }
  void Delay(int milliseconds) override { Add("delay " + std::to_string(milliseconds)); }

  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

 private:
  static std::string Square(int column, int row) { return std::to_string(column) + "," + std::to_string(row); }
  void Add(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace bramblox::testing
