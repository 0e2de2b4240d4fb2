/*
 * Sets up a two-player game directly in the caller's state and decides when a running game may be
 * dropped. N3Click asks ConfirmAbort first and then starts by the checked mode; StartDowble does
 * not ask about a running game itself.
 */
#include "core/game/game_modes.h"

#include "core/rules/display.h"
#include "core/rules/game_number.h"
#include "core/rules/start_position.h"

namespace bramblox {

void StartDowble(GameState& state, GameWindow& window) {
  window.CheckMode(PlayMode::TwoPlayers);
  if (!window.AskTwoPlayerNames()) return;

  state.TotalMoves = 0;
  state.MoveNumber = 0;
  state.VsComputer = 0;
  state.NetworkGame = 0;
  for (int p = 1; p <= 2; ++p) {
    state.ChipTotal[p] = 1;
    state.CellTotal[p] = 1;
    state.Score[p] = 0;
  }
  // The game number is held scrambled, and ConfirmAbort unscrambles it before comparing, so a
  // plain 1 must not be stored here.
  state.GameNumber = ScrambleByte(1);
  state.Continues = 0;
  state.CurrentPlayer = 1;
  state.GameActive = 1;
  PutStartingChips(state.Field, 1);  // the corners, as every two-player game starts

  if (state.display) state.display->RefreshAll();
  window.SetFieldEnabled(true);
}

bool ConfirmAbort(GameState& state, GameWindow& window) {
  if (state.DemoRunning) return false;
  const std::uint8_t game = UnscrambleByte(state.GameNumber);
  // A tournament in game 1 with TotalMoves at 3 does not count as untouched, so while active it
  // brings up the question.
  const bool tournamentUntouched = state.VsComputer && game <= 1 && state.TotalMoves == 0;
  if (tournamentUntouched || !state.GameActive) return true;
  return window.AskYesNo(kWarningCaption, kAbortQuestion);
}

void N3Click(GameState& state, GameWindow& window) {
  if (!ConfirmAbort(state, window)) return;
  switch (window.CheckedMode()) {
    case PlayMode::TwoPlayers:
      StartDowble(state, window);
      break;
    case PlayMode::Single:
    case PlayMode::Network:
      // Neither mode can be played from this window yet: nothing starts.
      break;
  }
}

}  // namespace bramblox
