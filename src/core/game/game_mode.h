#pragma once
// What each kind of game allows and what its turns lead to: one table per
// mode, each in a file of its own (tournament_mode.cpp, two_players_mode.cpp,
// free_game_mode.cpp, network_mode.cpp, demo_mode.cpp, and engine_mode.cpp
// for the engine's moves outside any game), so that a change to one mode
// touches one file. The controller asks its mode, not the kind of game.

#include <cstdint>

namespace bramblox {

// The kind of the game last started outside the demo.
enum class GameKind : std::uint8_t { None, Tournament, TwoPlayers, Network, AgainstComputer };

struct GameMode {
  // What follows a person's move once it is shown.
  enum class AfterMove : std::uint8_t {
    ComputerAnswers,  // the computer's turn, then the person again (the tournament)
    FreeGameGoesOn,   // the person's second move, the computer's turn, or the end
    HandOver,         // the turn passes to the other player, or the game is won
  };
  AfterMove afterPersonMove = AfterMove::HandOver;
  // The person plays player 1's seat whoever the state says is to move.
  bool personPlaysFirstSeat = false;
  // Turns are taken back and played again (undo, redo).
  bool takesTurnsBack = false;
  // The game's history may be stepped through.
  bool steps = false;
  // Stepped back, the game is only looked at: no move off its line.
  bool looksOnly = false;
  // After undo or steps the game is played on from there (the person to
  // move, or the game over where it was decided).
  bool playsOnFromStep = false;
  // A turn played again passes the turn to the other person.
  bool passesTurnAfterStep = false;
  // The computer answers the person: its answer belongs to the person's step.
  bool computerAnswersInStep = false;
  // The computer's turns are asked of the thinker, and the person's turn of
  // one move or two is one step (the free game).
  bool computerThinks = false;
  // Turns are kept for undo, steps and writing the game down.
  bool keepsHistory = true;
  // The result is offered to the high-score table, and kept at the end of
  // the program for the next start.
  bool resultCounts = false;
};

const GameMode& TournamentMode();
const GameMode& TwoPlayersMode();
const GameMode& FreeGameMode();
const GameMode& NetworkMode();
const GameMode& DemoMode();
const GameMode& EngineMode();
const GameMode& GameModeOf(GameKind kind);

}  // namespace bramblox
