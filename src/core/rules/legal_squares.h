#pragma once
// Where a player may put its chip: an empty square or one of its own, and in
// the games that close the border, never a border square for player 1's seat
// (the tournament's person, player 1 of a free game). A side left with no
// such square has no move at all, and loses the game.

#include <cstdint>

#include "core/rules/field.h"
#include "core/rules/game_state.h"

namespace bramblox {

// Whether the seat closes the border to player 1: every mode but the demo and
// the engine's plain genmove, which let each side play every open square.
enum class BorderSeat : std::uint8_t { Open, ClosedToPlayer1 };

bool MayPlay(const TField& field, std::uint8_t game, Player player, Square square, BorderSeat seat);

bool HasLegalSquare(const TField& field, std::uint8_t game, Player player, BorderSeat seat);

// Player 1, kept off the closed border, holds no square it may play: every
// inside square is player 2's. It can only come to this on player 1's turn
// (its own move always leaves it the square it played, or that square empty),
// and it loses the game.
bool ShutOut(const GameState& state);

// The game is over: a side has no chips left (as last counted), or player 1
// is shut out.
bool GameDecided(const GameState& state);

}  // namespace bramblox
