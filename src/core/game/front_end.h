#pragma once
// What the game controller asks of a front end besides drawing the board
// (Display): the state of its controls, and the questions put to the user.
// The window implements both; the engine tool and the tests script them.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/rules/field.h"

namespace bramblox {

// The play mode "&Новая" restarts; exactly one of the menu's mode items is
// checked for it.
enum class PlayMode : std::uint8_t { Single, TwoPlayers, Network };

// What the game is doing. Requests that arrive while a move is shown are
// refused (a new game) or carried out once it has ended (the end of the
// program).
enum class Activity : std::uint8_t {
  Idle,         // waiting for a click or a command
  ShowingMove,  // a move is being played on screen, between its pauses
  DemoRunning,  // the computer plays itself; a command or a click stops it
  Closing,      // the end of the program is confirmed
};

class GameView {
 public:
  virtual ~GameView() = default;

  virtual void SetFieldEnabled(bool enabled) = 0;
  // Checks the item of the mode and clears the other two.
  virtual void ShowModeMarks(PlayMode mode) = 0;
  virtual void ShowPlayerNames(const std::string& first, const std::string& second) = 0;
  // Commands that cannot be carried out now are shown unavailable.
  virtual void ShowActivity(Activity activity) = 0;
  // The end of the program is confirmed: close the window.
  virtual void EndProgram() = 0;
  // The demo is to start: PlayDemo is to be called from the event loop, once
  // the command that asked for it has returned.
  virtual void ScheduleDemo() = 0;

  // What happened in single play, for front ends that report it; the board
  // and the counters show it already.
  virtual void TournamentGameStarted(std::uint8_t /*game*/) {}
  virtual void ComputerMoved(Square /*square*/) {}
  // saved: false when the table could not be written to its file.
  virtual void HiscoreOffered(std::int32_t /*points*/, std::uint16_t /*moves*/, std::uint8_t /*game*/,
                              int /*rank*/, bool /*saved*/) {}
};

class GameDialogs {
 public:
  virtual ~GameDialogs() = default;

  // The two-player names dialog; on OK the typed names (UTF-8) come back and
  // the answer is true.
  virtual bool AskTwoPlayerNames(std::string& first, std::string& second) = 0;
  // A Yes/No box; true on Yes. Texts are UTF-8.
  virtual bool AskYesNo(std::string_view caption, std::string_view text) = 0;
  // A plain message box with one OK button.
  virtual void ShowMessage(std::string_view text) = 0;

  // Network play. The host waits in a modal window for the second player:
  // true when it arrived (EndWaiting), false when the user cancelled.
  virtual bool WaitForSecondPlayer() = 0;
  virtual void EndWaiting() = 0;
  // A session could not be opened: an error box with the reason.
  virtual void ShowError(std::string_view message) = 0;
  // The peer left during a game: "NAME отсоединился."
  virtual void ShowPlayerLeft(const std::string& name) = 0;
};

}  // namespace bramblox
