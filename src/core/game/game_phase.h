#pragma once
// What the game is doing: the controller's one state, which its modes read
// and set. docs/game-controller.md draws the events that move it.

#include <cstdint>

namespace bramblox {

enum class GamePhase : std::uint8_t {
  NoGame,            // nothing to play: at the start, after the demo or a game given up
  PersonToMove,      // waiting for a click of the player to move
  Connecting,        // the network session is being opened
  WaitingForPeer,    // the host's session is open; it waits for its second player
  PeerToMove,        // a network game: waiting for the peer's move
  ComputerThinking,  // a free game: the computer chooses its turn
  ShowingMove,       // a turn is being shown; what follows waits for its end
  Demo,              // the computer plays itself, move after move
  GameOver,          // the game was decided, or the peer left it
  Closing,           // the end of the program is confirmed
  Asking,            // a question is put to the person (OpenQuestion); the answer comes by a verb
};

}  // namespace bramblox
