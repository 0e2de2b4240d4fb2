/*
 * Answers each question from a preset field and records what it was told or asked, so a test sets
 * the answers first and reads the records afterwards.
 */
#pragma once
// A stand-in for the main window in headless tests, with scripted answers.

#include <string>
#include <vector>

#include "core/game/game_window.h"
#include "support/recording_display.h"

namespace bramblox::testing {

class FakeWindow : public GameWindow {
 public:
  bool fieldEnabled = false;
  // Keeps each call in order, repeats included, where fieldEnabled holds just the last value.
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
  // Writes the same field CheckedMode reads, so a mode checked by the game is reported back to it.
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
