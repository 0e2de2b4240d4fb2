#pragma once
// Each kind of game as a policy of its own: what the end of a turn leads to,
// what undo, redo and the steps may do, and what is written down. One class
// per mode, each in a file of its own (tournament_mode.cpp,
// two_players_mode.cpp, free_game_mode.cpp, network_mode.cpp, demo_mode.cpp,
// and engine_mode.cpp for the engine's moves outside any game), so that a
// change to one mode touches one file. The controller holds the mode of the
// game being played and calls it where the modes differ; the kind of game
// is tested in MakeMode alone.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "core/game/front_end.h"
#include "core/game/game_history.h"
#include "core/game/game_phase.h"
#include "core/game/game_record.h"
#include "core/rules/game_state.h"

namespace bramblox {

class ModeFlow;

// The kind of the game last started outside the demo.
enum class GameKind : std::uint8_t { None, Tournament, TwoPlayers, Network, AgainstComputer };

class GameMode {
 public:
  virtual ~GameMode() = default;
  virtual GameKind Kind() const = 0;
  // The menu's mode ticked when a game of this mode is opened from a record;
  // none for the engine's moves outside any game, which rest in NoGame.
  virtual std::optional<PlayMode> MenuMode() const { return std::nullopt; }

  // Playing.
  // The seat a person's move plays, and the one shown to move.
  virtual Player SeatToMove(const GameState& state) const { return state.CurrentPlayer; }
  // What follows a turn once it is shown: a person's (or the peer's) move,
  // or the computer's turn.
  virtual void TurnShown(ModeFlow& flow, bool byComputer) = 0;
  // The player to move plays on the peer's machine.
  virtual bool PeersTurn(const GameState& /*state*/, Player /*toMove*/) const { return false; }
  virtual bool OverNetwork() const { return false; }
  // A person's click, which ends a redo under way.
  virtual void Clicked() {}
  // Turns are kept for undo, steps and writing the game down.
  virtual bool KeepsHistory() const { return true; }
  // Whether the turn played now, after those played, starts a step of undo.
  virtual bool StepStarts(std::span<const HistoryTurn> /*played*/, bool /*byComputer*/) const { return true; }
  // The result is offered to the high-score table, and kept at the end of
  // the program for the next start.
  virtual bool ResultCounts() const { return false; }

  // Undo, redo and the steps.
  virtual bool TakesTurnsBack() const { return false; }
  virtual bool Steps() const { return true; }
  // Stepped back, the game is only looked at: no move off its line.
  virtual bool LooksOnly() const { return false; }
  // A step has been taken back (Undo).
  virtual void TakenBack(ModeFlow& /*flow*/) {}
  // The step taken back last played again (Redo); false when refused.
  virtual bool Redo(ModeFlow& flow);
  // A step forward; false when refused.
  virtual bool StepForward(ModeFlow& flow);
  // After each turn of a step played again.
  virtual void TurnPlayedAgain(GameState& /*state*/) const {}
  // Whose turn it is where the turns played stand: after steps, and after
  // each turn of a record played again.
  virtual void SettleTurn(ModeFlow& /*flow*/) {}
  // The phase the game rests in once the steps are over, given the one it
  // was in before them.
  virtual GamePhase PhaseAfterSteps(ModeFlow& /*flow*/, GamePhase before) { return before; }
  // The game put in place (after steps, or opened) goes on from there.
  virtual void PlayOn(ModeFlow& /*flow*/) {}

  // Writing the game down: why it cannot be, from its start; what the mode
  // adds to the record.
  virtual std::optional<RecordFault> WriteDownRefusal(const GameState& /*start*/) const { return std::nullopt; }
  virtual void WriteDown(const ModeFlow& /*flow*/, GameRecord& /*record*/) const {}
};

// The policy of a game of the kind; the demo's own.
std::unique_ptr<GameMode> MakeMode(GameKind kind);
std::unique_ptr<GameMode> MakeDemoMode();

// Each mode's, in its file.
std::unique_ptr<GameMode> MakeTournamentMode();
std::unique_ptr<GameMode> MakeTwoPlayersMode();
std::unique_ptr<GameMode> MakeFreeGameMode();
std::unique_ptr<GameMode> MakeNetworkMode();
std::unique_ptr<GameMode> MakeEngineMode();

}  // namespace bramblox
