#pragma once
// Playing a move on screen, whoever chose it: a person's click, the computer,
// the demo or the network peer. These are the steps every move goes through;
// the game controller strings them into turns.

#include "core/rules/game_state.h"

namespace bramblox {

// Player 1's moves are counted, in the game and since the mode started,
// before the move is played (the computer's choice depends on the count).
void CountMove(GameState& state, Player player);

// Shows the mover, then plays the square on screen: the move is marked and
// the chip goes down with its chain reaction shown. A square of the opponent
// plays nothing (false); callers check the square first.
bool PlayMove(GameState& state, Square square, Player player);

// A person's move (or the peer's): counted, then played.
void MakeMove(GameState& state, int column, int row, Player player);

// Adds the points of the turn just played and shows the counters.
void ScoreTurn(GameState& state, Player player);

// The squares of one turn, in the order played (two for the computer's
// double move).
struct TurnMoves {
  Square moves[2]{};
  int count = 0;
};

}  // namespace bramblox
