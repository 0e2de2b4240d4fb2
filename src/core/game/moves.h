#pragma once
// Playing a move on screen, and the whole move of a game between two people:
// scoring, the end of the game and the passing of the turn.

#include "core/rules/game_state.h"
#include "core/game/game_window.h"

namespace bramblox {

// Plays one move of player on (column, row) with the animation and the chain
// reaction drawn on the state's display. Counts the move when player 1 makes
// it, even when the square turns out to be the opponent's and nothing is
// played; callers check the square first.
void MakeMove(GameState& state, int column, int row, Player player);

enum class TwoPlayerOutcome : std::uint8_t {
  Ignored,     // the square belongs to the opponent; nothing changed
  TurnPassed,  // the opponent still has chips and moves next
  GameWon,     // the opponent has no chips left; the field stays disabled
};

// The move of CurrentPlayer in a game of two people. The field is disabled
// while the move is played and enabled again only when the game goes on.
TwoPlayerOutcome TwoPlayerMove(GameState& state, GameWindow& window, int column, int row);

}  // namespace bramblox
