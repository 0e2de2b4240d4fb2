#pragma once
// A front end for the game controller in headless tests: it records what the
// controller shows and answers its questions as the test scripted them.

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "core/game/front_end.h"
#include "core/game/game_controller.h"
#include "core/records/hiscore_table.h"
#include "support/hiscore_test_window.h"
#include "support/temp_dir.h"

namespace bramblox::testing {

class ScriptedFrontEnd : public GameView, public GameDialogs {
 public:
  bool fieldEnabled = false;
  std::vector<bool> fieldSwitches;
  PlayMode marked = PlayMode::Single;
  std::string names[2];
  std::vector<Activity> activities;
  int programEnded = 0;
  int demoScheduled = 0;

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
  void ScheduleDemo() override { ++demoScheduled; }
  void TournamentGameStarted(std::uint8_t game) override { events.push_back("game " + std::to_string(game)); }
  void ComputerMoved(Square square) override {
    events.push_back("computer " + std::to_string(square.Column) + " " + std::to_string(square.Row));
  }
  void HiscoreOffered(std::int32_t points, std::uint16_t moves, std::uint8_t game, int rank, bool saved) override {
    events.push_back("hiscore " + std::to_string(points) + " " + std::to_string(moves) + " " +
                     std::to_string(game) + " " + std::to_string(rank) + (saved ? "" : " unsaved"));
  }

  bool AskTwoPlayerNames(std::string& first, std::string& second) override {
    ++namesAsked;
    if (!namesAnswer) return false;
    first = typedNames[0];
    second = typedNames[1];
    return true;
  }
  bool AskYesNo(std::string_view caption, std::string_view text) override {
    questions.push_back(std::string(caption) + "|" + std::string(text));
    events.emplace_back("asked");
    if (duringQuestion) std::exchange(duringQuestion, nullptr)();
    return yesNoAnswer;
  }
  void ShowMessage(std::string_view text) override { events.push_back("message " + std::string(text)); }
  bool WaitForSecondPlayer() override {
    events.emplace_back("waiting");
    if (duringWait) std::exchange(duringWait, nullptr)();
    const bool arrived = waitEnded;
    waitEnded = false;
    return arrived;
  }
  void EndWaiting() override { waitEnded = true; }
  void ShowError(std::string_view message) override { events.push_back("error " + std::string(message)); }
  void ShowPlayerLeft(const std::string& name) override { events.push_back("left " + name); }

  // Runs while the host waits for the second player, as the session's events
  // would.
  std::function<void()> duringWait;
  bool waitEnded = false;
  // What happened, in order: questions, messages, games started, the
  // computer's moves and the high-score offers.
  std::vector<std::string> events;
};

// A game run headless: the controller, its scripted front end, a high-score
// table of its own in a scratch directory, and a display only when the test
// attaches one.
struct HeadlessGame {
  ScriptedFrontEnd frontEnd;
  TempDir recordsDir;
  HiscoreTable hiscores{recordsDir.path()};
  ScriptedHiscoreWindow hiscoreWindow{hiscores};
  GameController game{frontEnd, frontEnd, {hiscores, hiscoreWindow}};
  GameState& state = game.State();
};

}  // namespace bramblox::testing
