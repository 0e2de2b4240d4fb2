#pragma once
// Playing a move, whoever chose it: a person's click, the computer, the demo
// or the network peer. These are the steps every move goes through; the game
// controller strings them into turns.

#include "core/rules/game_state.h"
#include "core/rules/move_record.h"

namespace bramblox {

// Player 1's moves are counted, in the game and since the mode started,
// before the move is played (the computer's choice depends on the count).
// No game puts more than four chips a square on the board: 216 in all. A
// board made far fuller would set off chains that grow without measure and
// overflow a square's count, so neither the engine's commands nor a saved
// game take the board past it.
inline constexpr int kMostChipsOnBoard = 4 * kSquares;

void CountMove(GameState& state, Player player);

// Player 1's counters are at the end of their range: a move of theirs would
// wrap them to 0, so none is played (65535 moves of one game, or of one
// tournament).
bool MovesCountedToTheEnd(const GameState& state, Player player);

// Plays the square as the game plays a move: the chip goes down with its
// chain reaction, and its record comes back. Callers check the square first.
MoveRecord PlayMove(GameState& state, Square square, Player player);

}  // namespace bramblox
