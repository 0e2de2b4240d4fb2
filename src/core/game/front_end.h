#pragma once
// What the game controller asks of a front end: showing the position and the
// turns played, the state of its controls, and the questions put to the user
// (as values: question.h).
// The window implements it; the engine tool and the tests script it. Every
// text a person reads is the front end's: the controller hands over values.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game/question.h"
#include "core/game/turn_record.h"
#include "core/records/save_failure.h"
#include "core/rules/field.h"

namespace bramblox {

// The play mode "New game" restarts; exactly one of the menu's mode items is
// checked for it. AgainstComputer is the free game, started again as last
// chosen.
enum class PlayMode : std::uint8_t { Single, TwoPlayers, Network, AgainstComputer };

struct GameRecord;

class GameView {
 public:
  virtual ~GameView() = default;

  // Shows a turn just played: for each move the mover, its mark and its
  // chain from the record, then the counters. True when the showing takes
  // time: the front end then calls GameController::AnimationEnded once it is
  // over. False when it was shown at once.
  virtual bool ShowTurn(const TurnRecord& turn) = 0;
  // Redraws every square and every value of the information panel, player 1
  // shown to move.
  virtual void ShowPosition() = 0;
  virtual void ShowCurrentPlayer(Player player) = 0;
  virtual void ShowPlayerNames(const PlayerName& first, const PlayerName& second) = 0;
  // Checks the item of the mode and clears the others.
  virtual void ShowModeMarks(PlayMode mode) = 0;
  // What the game allows has changed: the front end asks the controller
  // (FieldEnabled, StartCommandsEnabled, CanUndo, CanRedo, CanStepBack,
  // CanStepForward) and sets its controls.
  virtual void ShowControls() = 0;
  // The end of the program is confirmed: close the window.
  virtual void EndProgram() = 0;
  // Puts a question to the person (question.h): the front end shows it
  // without waiting for it and brings the answer through the controller's
  // verbs, later or at once. Until then the game is in Phase::Asking.
  virtual void Ask(const Question& question) = 0;
  // The turn being shown is to be over at once: its last picture drawn,
  // and no AnimationEnded to come for it. A command given meanwhile is then
  // carried out.
  virtual void FinishShowing() = 0;

  // What happened in single play and in a free game, for front ends that
  // report it; the board and the counters show it already.
  virtual void TournamentGameStarted(std::uint8_t /*game*/) {}
  virtual void ComputerMoved(Square /*square*/) {}
  // saved: false when the table could not be written to its file.
  virtual void HiscoreOffered(std::int32_t /*points*/, std::uint16_t /*moves*/, std::uint8_t /*game*/, int /*rank*/,
                              bool /*saved*/) {}
  // The program ends during a tournament whose result counts: true when the
  // front end has written it down (GameController::WriteDown) and kept it to
  // go on with at the next start. Its result is then not offered now but at
  // the end of the tournament resumed, so that it counts once.
  virtual bool KeepTournament() { return false; }
};

// Network play's own windows, shown while its session opens and when the
// peer leaves.
class GameDialogs {
 public:
  virtual ~GameDialogs() = default;

  // The host waits for its second player: the front end shows so and
  // returns; the user's cancel comes back as GameController::CancelWaiting,
  // the player's arrival as EndWaiting.
  virtual void ShowWaiting() = 0;
  virtual void EndWaiting() = 0;
  // A session could not be opened: an error box with the network layer's
  // reason.
  virtual void ShowError(std::string_view message) = 0;
  // The peer left during a game.
  virtual void ShowPlayerLeft(const std::string& name) = 0;
};

}  // namespace bramblox
