#pragma once
// Stand-ins for the main window in headless tests: a display that records
// what it is asked to show, and a window with scripted answers.

#include <string>
#include <vector>

#include "core/display.h"
#include "core/game_window.h"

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

  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

 private:
  template <typename... Args>
  void Add(const char* name, Args... args) {
    std::string line = name;
    ((line += ' ', line += std::to_string(args)), ...);
    calls.push_back(line);
  }
};

class FakeWindow : public GameWindow {
 public:
  bool fieldEnabled = false;
  std::vector<bool> fieldSwitches;
  PlayMode checked = PlayMode::Single;
  bool namesAnswer = true;
  int namesAsked = 0;
  bool yesNoAnswer = true;
  std::vector<std::string> questions;  // caption + "|" + text

  void SetFieldEnabled(bool enabled) override {
    fieldEnabled = enabled;
    fieldSwitches.push_back(enabled);
  }
  void CheckMode(PlayMode mode) override { checked = mode; }
  PlayMode CheckedMode() const override { return checked; }
  bool AskTwoPlayerNames() override {
    ++namesAsked;
    return namesAnswer;
  }
  bool AskYesNo(std::string_view caption, std::string_view text) override {
    questions.push_back(std::string(caption) + "|" + std::string(text));
    return yesNoAnswer;
  }
};

}  // namespace bramblox::testing
