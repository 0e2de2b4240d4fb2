/*
 * Plays the computer's turn out on the request's own copy of the position, then hands back the
 * squares, the dice and the ticket.
 */
#include "core/game/computer_thinker.h"

#include "core/game/moves.h"
#include "core/rules/legal_squares.h"

namespace bramblox {

ComputerChoice ChooseComputerTurn(ThinkRequest request, const std::atomic<bool>* stop) {
  GameState& state = request.position;
  ComputerChoice choice;
  choice.ticket = request.ticket;
  // A seat kept off a closed border with only border squares has no move: nothing is counted.
  const BorderSeat border =
      request.player.seats == SeatRules::Tournament ? BorderSeat::ClosedToPlayer1 : BorderSeat::Open;
  if (HasLegalSquare(state.Field, state.Progress.Game(), request.mover, border)) {
    CountMove(state, request.mover);
    // Capped at 2, the room in choice.squares.
    for (int i = 0; i < request.moves && i < 2; ++i) {
      const std::optional<Square> square =
          ChooseLevelMove(state, request.mover, request.player, request.moves - i, nullptr, stop);
      // Asked before the square is used, since a search cut short still returns one; a first
      // square already chosen stays in the list, with stopped set.
      if (stop && stop->load()) {
        choice.stopped = true;
        break;
      }
      if (!square) break;
      choice.squares[choice.count++] = *square;
      PlayMove(state, *square, request.mover);
    }
  }
  choice.dice = state.Random;
  return choice;
}

}  // namespace bramblox
