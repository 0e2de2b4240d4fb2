#include "core/game/computer_thinker.h"

#include "core/computer/look_ahead.h"
#include "core/game/moves.h"

namespace bramblox {

ComputerChoice ChooseComputerTurn(ThinkRequest request, const std::atomic<bool>* stop) {
  GameState& state = request.position;
  ComputerChoice choice;
  choice.ticket = request.ticket;
  if (HasOpenSquare(state.Position.Field, request.mover)) {
    CountMove(state, request.mover);
    for (int i = 0; i < request.moves && i < 2; ++i) {
      const std::optional<Square> square =
          ChooseLevelMove(state, request.mover, request.player, request.moves - i, nullptr, stop);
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
