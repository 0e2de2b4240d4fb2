#pragma once
// The computer's moves as the game plays them, on a bare state: chosen by the
// computer player, then played through the game's own steps.

#include <optional>

#include "core/computer/look_ahead.h"
#include "core/computer/opening_player.h"
#include "core/game/moves.h"
#include "reference/reference_player.h"
#include "support/scripted_front_end.h"
#include "support/set_up_position.h"

namespace bramblox::testing {

// Chosen by the opening rules and played as the game plays a move; not counted or scored.
inline std::optional<Square> OpeningMove(GameState& state, Player mover) {
  const std::optional<Square> square = ChooseOpeningMove(state, mover);
  if (square) PlayMove(state, *square, mover);
  return square;
}

// Chosen by the computer player and played as the game plays a move; not counted or scored.
inline std::optional<Square> ComputerMove(GameState& state, Player mover) {
  const std::optional<Square> square = ChooseComputerMove(state, mover);
  if (square) PlayMove(state, *square, mover);
  return square;
}

// A turn played by the game controller's one path on a copy of the state,
// which then replaces the state: the computer's move of either player as the
// demo plays it, or the computer's turn of single play. One controller serves
// every call, so that a turn costs no more than the game's own.
inline TurnMoves ControllerTurn(GameState& state, Player mover, bool singlePlayTurn) {
  static HeadlessGame headless;
  PutState(headless.game, state);
  const TurnRecord record = singlePlayTurn ? headless.game.ComputerTurn() : headless.game.PlayTurn(mover, std::nullopt);
  state = headless.state;
  TurnMoves turn;
  for (const MoveRecord& move : record.moves) turn.moves[turn.count++] = move.square;
  return turn;
}

inline std::optional<Square> GenMove(GameState& state, Player mover) {
  const TurnMoves turn = ControllerTurn(state, mover, false);
  if (turn.count == 0) return std::nullopt;
  return turn.moves[0];
}

inline TurnMoves ComputerTurn(GameState& state) { return ControllerTurn(state, 2, true); }

}  // namespace bramblox::testing
