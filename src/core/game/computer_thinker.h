#pragma once
// The computer's turn chosen away from the game. The controller hands a copy
// of the position to a thinker and waits; the thinker answers through
// GameController::ComputerChose, at once or later (the window thinks on a
// worker thread). Each request carries a ticket; an answer whose ticket is no
// longer the game's (the game was started again, a move taken back) is
// dropped.

#include <atomic>
#include <cstdint>
#include <random>

#include "core/computer/skill_levels.h"
#include "core/rules/game_state.h"

namespace bramblox {

struct ThinkRequest {
  GameState position;  // a copy: the thinker never touches the game itself
  Player mover = 2;
  int moves = 1;  // the moves of the turn: 2 for a double move
  ComputerPlayer player;
  std::uint64_t ticket = 0;
};

struct ComputerChoice {
  std::uint64_t ticket = 0;
  std::uint8_t count = 0;  // the squares chosen; fewer than asked when none was open
  Square squares[2]{};
  std::mt19937 dice;     // the dice as the choice left them
  bool stopped = false;  // the stop flag ended it: not to be played
};

// The turn chosen as the game's one move path chooses it: player 1's move
// counted first, then each move chosen and played on the copy in turn, so
// that a double move's second square sees the first. A stop flag set
// meanwhile ends it early.
ComputerChoice ChooseComputerTurn(ThinkRequest request, const std::atomic<bool>* stop = nullptr);

class ComputerThinker {
 public:
  virtual ~ComputerThinker() = default;
  // Starts choosing; the answer goes to GameController::ComputerChose.
  virtual void Think(const ThinkRequest& request) = 0;
  // The request being worked on is given up: its search stops at once.
  virtual void StopThinking() = 0;
};

}  // namespace bramblox
