#include "core/game/moves.h"

#include "core/rules/chain_reaction.h"
#include "core/rules/display.h"
#include "core/rules/scoring.h"

namespace bramblox {

void MakeMove(GameState& state, int column, int row, Player player) {
  Display* display = state.display;
  if (display) display->ShowCurrentPlayer(player);
  if (player == 1) {
    ++state.TotalMoves;
    ++state.MoveNumber;
  }
  const Player owner = state.Field.at(column, row).Owner;
  if (owner != 0 && owner != player) return;
  state.Captured = 0;
  if (display) display->AnimateMove(column, row, player);
  PlaceChip(state, column, row, player, true);
}

TwoPlayerOutcome TwoPlayerMove(GameState& state, GameWindow& window, int column, int row) {
  const Player mover = state.CurrentPlayer;
  const Player owner = state.Field.at(column, row).Owner;
  if (owner != 0 && owner != mover) return TwoPlayerOutcome::Ignored;

  window.SetFieldEnabled(false);
  MakeMove(state, column, row, mover);
  AddMoveScore(state, mover);
  Display* display = state.display;
  if (display) display->ShowCounters();

  const Player opponent = Opponent(mover);
  if (state.ChipTotal[opponent] == 0) {
    state.GameActive = 0;
    if (display) display->AnnounceWinner(mover);
    return TwoPlayerOutcome::GameWon;
  }
  window.SetFieldEnabled(true);
  state.CurrentPlayer = opponent;
  if (display) display->ShowCurrentPlayer(opponent);
  return TwoPlayerOutcome::TurnPassed;
}

}  // namespace bramblox
