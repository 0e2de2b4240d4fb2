#pragma once
// Starting a game of two people at one machine, giving up a running game and
// the "&Новая" command that restarts the checked mode.

#include <string_view>

#include "core/rules/game_state.h"
#include "core/game/game_window.h"

namespace bramblox {

inline constexpr std::string_view kWarningCaption = "Предупреждение!";
inline constexpr std::string_view kAbortQuestion = "Текущая игра не окончена.\r\nЖелаете прервать её?";

// Checks the two-player mode, asks the names and, on OK, starts a game from
// the corners with player 1 to move. Cancelling the names dialog leaves the
// running game as it was (the mode mark stays moved).
void StartDowble(GameState& state, GameWindow& window);

// Whether the running game may be replaced or the program ended. A game that
// is over, or a tournament whose first game has not seen a move, is given up
// without a question; otherwise the user is asked. Refuses while the demo runs.
bool ConfirmAbort(GameState& state, GameWindow& window);

// "&Новая": after ConfirmAbort, restarts the mode whose menu item is checked.
void N3Click(GameState& state, GameWindow& window);

}  // namespace bramblox
