// Writes the record of whole games played by the plain look-ahead: every
// game of both styles in every tournament game, from the seeds in
// whole_games.h, so the whole output follows from them.
//
// usage: bramblox_whole_game_generator RECORD_FILE

#include <fstream>
#include <iostream>

#include "computer_corpus.h"
#include "reference_player.h"
#include "whole_games.h"

int main(int argc, char** argv) {
  using namespace bramblox;
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " RECORD_FILE\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "# game style seed plies score1 score2 next_draw, then the squares played (column digit, row digit)\n"
         "# whole games of the plain look-ahead; written by bramblox_whole_game_generator\n";
  const auto step = [](GameState& state, Player mover) {
    TurnMoves turn;
    if (const auto square = corpus::GenMove(state, mover, reference::ComputerMove)) turn.moves[turn.count++] = *square;
    return turn;
  };
  std::size_t plies = 0;
  for (const games::GameRecord& record : games::PlayAllGames(step, reference::ComputerTurn)) {
    out << games::FormatRecord(record) << '\n';
    plies += record.squares.size();
  }
  std::cerr << plies << " moves\n";
  return out ? 0 : 1;
}
