#pragma once
// A front end for the game controller in headless tests: it records what the
// controller shows and answers its questions as the test scripted them. A
// turn is shown at once, unless the test asks for turns that take time; it
// then ends each one itself (EndTurn), and may act in the middle of it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game/front_end.h"
#include "core/game/game_controller.h"
#include "core/records/hiscore_table.h"
#include "support/hiscore_test_window.h"
#include "support/temp_dir.h"

namespace bramblox::testing {

inline std::string MessageWord(GameMessage message) {
  switch (message) {
    case GameMessage::GameWon: return "won";
    case GameMessage::TournamentWon: return "superwin";
    case GameMessage::ReplayOffered: return "replay";
    case GameMessage::TournamentLost: break;
  }
  return "lost";
}

class ScriptedFrontEnd : public GameView, public GameDialogs {
 public:
  const GameController* game = nullptr;  // asked what the controls offer
  bool fieldEnabled = false;
  bool startCommandsEnabled = true;
  std::vector<bool> fieldSwitches;  // each change of the field's state
  PlayMode marked = PlayMode::Single;
  PlayerName names[2];
  std::vector<TurnRecord> turns;  // every turn shown, in order
  int positionsShown = 0;
  std::vector<Player> playersShown;  // ShowCurrentPlayer, in order
  int programEnded = 0;

  // Turns take time: ShowTurn answers true, and the test calls EndTurn.
  bool turnsTakeTime = false;
  bool turnShowing = false;
  bool listTurns = false;  // each turn shown is an event too: "turn PLAYER"

  bool namesAnswer = true;
  std::string typedNames[2] = {"Игрок 1", "Игрок 2"};
  int namesAsked = 0;
  bool yesNoAnswer = true;
  int questions = 0;
  // Runs while a question is open, as an event nested in a modal box would.
  std::function<void()> duringQuestion;

  bool ShowTurn(const TurnRecord& turn) override {
    turns.push_back(turn);
    if (listTurns) events.push_back("turn " + std::to_string(turn.mover));
    turnShowing = turnsTakeTime;
    return turnsTakeTime;
  }
  // The turn being shown is over.
  void EndTurn(GameController& controller) {
    turnShowing = false;
    controller.AnimationEnded();
  }
  void ShowPosition() override { ++positionsShown; }
  void ShowCurrentPlayer(Player player) override { playersShown.push_back(player); }
  void ShowPlayerNames(const PlayerName& first, const PlayerName& second) override {
    names[0] = first;
    names[1] = second;
  }
  void ShowModeMarks(PlayMode mode) override { marked = mode; }
  void ShowControls() override {
    if (!game) return;
    startCommandsEnabled = game->StartCommandsEnabled();
    if (game->FieldEnabled() == fieldEnabled) return;
    fieldEnabled = game->FieldEnabled();
    fieldSwitches.push_back(fieldEnabled);
  }
  void EndProgram() override { ++programEnded; }
  void TournamentGameStarted(std::uint8_t number) override { events.push_back("game " + std::to_string(number)); }
  void ComputerMoved(Square square) override {
    events.push_back("computer " + std::to_string(square.Column) + " " + std::to_string(square.Row));
  }
  void HiscoreOffered(std::int32_t points, std::uint16_t moves, std::uint8_t number, int rank, bool saved) override {
    events.push_back("hiscore " + std::to_string(points) + " " + std::to_string(moves) + " " +
                     std::to_string(number) + " " + std::to_string(rank) + (saved ? "" : " unsaved"));
  }

  bool AskTwoPlayerNames(std::string& first, std::string& second) override {
    ++namesAsked;
    if (!namesAnswer) return false;
    first = typedNames[0];
    second = typedNames[1];
    return true;
  }
  bool ConfirmGiveUp() override {
    ++questions;
    events.emplace_back("asked");
    if (duringQuestion) std::exchange(duringQuestion, nullptr)();
    return yesNoAnswer;
  }
  void Tell(GameMessage message) override { events.push_back("message " + MessageWord(message)); }
  void AnnounceWinner(Player winner, const PlayerName&) override {
    events.push_back("winner " + std::to_string(winner));
  }
  void ReportUnsavedRecords(const SaveFailure& failure) override {
    events.push_back("unsaved " + std::string(SaveFailureReason(failure.cause)));
  }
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
  // What happened, in order: questions, messages, games
  // started, the computer's moves and the high-score offers.
  std::vector<std::string> events;
};

// A game run headless: the controller, its scripted front end and a
// high-score table of its own in a scratch directory. Tests set up positions
// on the state directly.
struct HeadlessGame {
  HeadlessGame() { frontEnd.game = &game; }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  ScriptedFrontEnd frontEnd;
  TempDir recordsDir;
  HiscoreTable hiscores{recordsDir.path()};
  ScriptedHiscoreWindow hiscoreWindow{hiscores};
  GameController game{frontEnd, frontEnd, {hiscores, hiscoreWindow}};
  GameState& state = game.EditPosition();
};

}  // namespace bramblox::testing
