#pragma once
// A front end for the game controller in headless tests: it records what the
// controller shows and answers its questions as the test scripted them.

#include <functional>
#include <string>
#include <vector>

#include "core/game/front_end.h"
#include "core/game/game_controller.h"

namespace bramblox::testing {

class ScriptedFrontEnd : public GameView, public GameDialogs {
 public:
  bool fieldEnabled = false;
  std::vector<bool> fieldSwitches;
  PlayMode marked = PlayMode::Single;
  std::string names[2];
  std::vector<Activity> activities;
  int programEnded = 0;

  bool namesAnswer = true;
  std::string typedNames[2] = {"Игрок 1", "Игрок 2"};
  int namesAsked = 0;
  bool yesNoAnswer = true;
  std::vector<std::string> questions;  // caption + "|" + text
  // Runs while a question is open, as an event nested in a modal box would.
  std::function<void()> duringQuestion;

  void SetFieldEnabled(bool enabled) override {
    fieldEnabled = enabled;
    fieldSwitches.push_back(enabled);
  }
  void ShowModeMarks(PlayMode mode) override { marked = mode; }
  void ShowPlayerNames(const std::string& first, const std::string& second) override {
    names[0] = first;
    names[1] = second;
  }
  void ShowActivity(Activity activity) override { activities.push_back(activity); }
  void EndProgram() override { ++programEnded; }

  bool AskTwoPlayerNames(std::string& first, std::string& second) override {
    ++namesAsked;
    if (!namesAnswer) return false;
    first = typedNames[0];
    second = typedNames[1];
    return true;
  }
  bool AskYesNo(std::string_view caption, std::string_view text) override {
    questions.push_back(std::string(caption) + "|" + std::string(text));
    if (duringQuestion) std::exchange(duringQuestion, nullptr)();
    return yesNoAnswer;
  }
};

// A game run headless: the controller, its scripted front end, and a display
// only when the test attaches one.
struct HeadlessGame {
  ScriptedFrontEnd frontEnd;
  GameController game{frontEnd, frontEnd};
  GameState& state = game.State();
};

}  // namespace bramblox::testing
