#pragma once
// What a game's mode may do to the game that the controller runs: the
// controller's verbs and state that the modes (game_mode.h) call, and no
// more, so that a mode's behaviour is written in the mode's file.

#include <cstdint>
#include <functional>
#include <random>
#include <span>

#include "core/game/free_game.h"
#include "core/game/front_end.h"
#include "core/game/game_history.h"
#include "core/game/game_phase.h"
#include "core/game/moves.h"
#include "core/rules/game_state.h"

namespace bramblox {

class ModeFlow {
 public:
  virtual ~ModeFlow() = default;

  virtual const GameState& State() const = 0;
  // The position and counters, for a mode that passes the turn or moves the
  // tournament's progress.
  virtual GameState& StateInPlay() = 0;
  virtual const GameHistory& History() const = 0;
  // The free game being played.
  virtual const FreeGameSetup& FreeGame() const = 0;
  virtual GamePhase PhaseNow() const = 0;
  virtual GameView& View() = 0;
  virtual void SetPhase(GamePhase phase) = 0;

  // A notice with one OK button; then runs once it is answered.
  virtual void Tell(GameMessage message, std::function<void()> then = {}) = 0;
  // The tournament's result offered to the high-score table; then runs once
  // its questions are answered.
  virtual void OfferHiscore(std::uint8_t game, std::function<void()> then) = 0;
  // The tournament's next game (or the same one again, after a replay is
  // granted), set up from its starting position.
  virtual void NextTournamentGame() = 0;

  // The computer's turn in single play, played and not shown.
  virtual TurnRecord ComputerTurn() = 0;
  // The computer's turn shown; what follows it is the mode's.
  virtual void ShowComputerTurn(const TurnRecord& turn) = 0;
  // The turn passes to the opponent, or the game ends when the mover took
  // the opponent's last chip.
  virtual void HandOver(Player mover) = 0;
  // A person's move on the square, played and shown; false when not open.
  virtual bool PlayPersonMove(Square square) = 0;
  // The free game's computer's turn asked of the thinker.
  virtual void ThinkForComputer() = 0;
  // The free game's computer's answer of these squares played, the dice
  // left as given, and shown.
  virtual void PlayComputersAnswer(std::span<const Square> squares, const std::mt19937& diceAfter) = 0;
  // The demo's next move.
  virtual void DemoGoesOn() = 0;

  // The step taken back last played again turn by turn as its commands
  // played them, at once; and shown turn by turn, then resting where the
  // game was.
  virtual bool PlayStepAgain() = 0;
  virtual void ShowStep() = 0;
};

}  // namespace bramblox
