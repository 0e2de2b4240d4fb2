/*
 * Decides which squares a player may use and, from that, whether the game is over. MayPlay holds
 * the rule, HasLegalSquare tries it square by square until one passes, and ShutOut and GameDecided
 * build on that answer.
 */
#include "core/rules/legal_squares.h"

#include "core/rules/tournament_games.h"

namespace bramblox {

bool MayPlay(const TField& field, std::uint8_t game, Player player, Square square, BorderSeat seat) {
  const Player owner = field.at(square.Column, square.Row).Owner;
  if (owner != 0 && owner != player) return false;
  return !(seat == BorderSeat::ClosedToPlayer1 && player == 1 && BorderForbidden(game, square.Column, square.Row));
}

bool HasLegalSquare(const TField& field, std::uint8_t game, Player player, BorderSeat seat) {
  for (int i = 0; i < kSquares; ++i) {
    if (MayPlay(field, game, player, SquareAtIndex(i), seat)) return true;
  }
  return false;
}

bool ShutOut(const GameState& state) {
  return !HasLegalSquare(state.Position.Field, state.Progress.Game(), 1, BorderSeat::ClosedToPlayer1);
}

// The totals are not recounted here, while ShutOut reads the board itself.
bool GameDecided(const GameState& state) {
  return state.Position.ChipTotal[1] == 0 || state.Position.ChipTotal[2] == 0 || ShutOut(state);
}

}  // namespace bramblox
