// Writes the computer player's position corpus and the record of the moves
// the plain look-ahead plays from it. Every game is self-play of one
// tournament variant, each move played from a seed of its own, so the whole
// output follows from the constants below.
//
// usage: bramblox_corpus_generator CORPUS_FILE RESULT_FILE

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <vector>

#include "computer_corpus.h"
#include "core/computer/trial_reaction.h"
#include "core/rules/tournament_games.h"
#include "reference_player.h"

namespace bramblox::corpus {
namespace {

// Plays three games of each variant with the plain look-ahead, picks a sample of the positions
// met, and plays the move once more from each to record its result. SelfPlay notes every position
// before its move, with a search cost; Select pools the games and picks by stage and by cost; main
// sets up a fresh state for each pick and writes a line to both files. Self-play reseeds the
// generator before each move with the seed kept in the position, so a move's draws do not depend
// on the moves before it.
constexpr int kGamesPerVariant = 3;
constexpr int kPlyLimit = 600;
constexpr int kPerStage = 13;  // evenly spread over early, middle and late
constexpr int kSlowest = 9;    // and the costliest moves of the variant

// Variant, game and ply sit in separate bit ranges, the ply staying below 600 and so well inside
// its 20 bits, so no two moves mix the same input.
std::uint32_t MoveSeed(int variant, int game, int ply) {
  std::uint64_t x = (static_cast<std::uint64_t>(variant) << 40) ^ (static_cast<std::uint64_t>(game) << 20) ^
                    static_cast<std::uint64_t>(ply);
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;  // splitmix64 finaliser
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return static_cast<std::uint32_t>(x ^ (x >> 31));
}

// The fragments a full search of every trial and every reply delivers: the
// cost of the move, measured without a clock.
std::uint64_t SearchFragments(const GameState& state, Player mover, std::uint16_t moveNumber) {
  const std::uint8_t game = state.Progress.Game();
  if (moveNumber <= 25 && game <= 3) return 0;  // the opening rules move
  std::vector<Square> lists[2];
  TrialReaction reaction(game, lists[0], lists[1]);
  const TrialBoard base = TrialBoard::From(state.Position.Field);
  const Player replier = Opponent(mover);
  for (int i = 0; i < kSquares; ++i) {
    if (base.Cells[i].Owner == replier) continue;
    TrialBoard after = base;
    reaction.Place(after, i, mover);
    // The replier has nothing left to answer with, so the count stops here, as ComputerMove's
    // search does.
    if (after.Chips[replier] == 0) break;
    for (int j = 0; j < kSquares; ++j) {
      if (after.Cells[j].Owner == mover) continue;
      TrialBoard reply = after;
      reaction.Place(reply, j, replier);
    }
  }
  return reaction.Fragments();
}

struct Candidate {
  Position position;
  int ply;
  int plies;  // length of its game
  std::uint64_t cost;
};

std::vector<Candidate> SelfPlay(int variant, int game) {
  GameState state;
  state.Progress.SetGame(static_cast<std::uint8_t>(variant));
  PutStartingChips(state.Position.Field, static_cast<std::uint8_t>(variant));
  CountTallies(state.Position);
  std::vector<Candidate> moves;
  // Player 2 moves twice in a row in games 6 and 7, as in the tournament.
  const int secondMoves = (variant == 6 || variant == 7) ? 2 : 1;
  int ply = 0;
  while (ply < kPlyLimit) {
    for (int turn = 0; turn < 1 + secondMoves && ply < kPlyLimit; ++turn, ++ply) {
      const Player mover = turn == 0 ? 1 : 2;
      Position p;
      p.game = static_cast<std::uint8_t>(variant);
      p.mover = mover;
      p.moveNumber = state.Position.MoveNumber;
      p.seed = MoveSeed(variant, game, ply);
      p.score[1] = state.Position.Score[1];
      p.score[2] = state.Position.Score[2];
      p.field = state.Position.Field;
      // Player 1's move is counted one above the stored number: at a stored 25 in game 1, player 1
      // is searched as move 26 while player 2 still falls under the opening rules.
      const auto numberAtMove = static_cast<std::uint16_t>(state.Position.MoveNumber + (mover == 1));
      moves.push_back({p, ply, 0, SearchFragments(state, mover, numberAtMove)});
      state.Random.seed(p.seed);
      GenMove(state, mover, reference::ComputerMove);
      if (state.Position.ChipTotal[1] == 0 || state.Position.ChipTotal[2] == 0) {
        // ply still names the last move, counted from 0, so the length is one more.
        for (Candidate& c : moves) c.plies = ply + 1;
        return moves;
      }
    }
  }
  for (Candidate& c : moves) c.plies = ply;
  return moves;
}

std::vector<Position> Select(int variant) {
  std::vector<Candidate> all;
  for (int game = 0; game < kGamesPerVariant; ++game) {
    const std::vector<Candidate> played = SelfPlay(variant, game);
    std::cerr << "variant " << variant << " game " << game << ": " << played.size() << " moves\n";
    all.insert(all.end(), played.begin(), played.end());
  }
  std::set<std::size_t> chosen;
  for (int stage = 0; stage < 3; ++stage) {
    std::vector<std::size_t> inStage;
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Integer division cuts each game into thirds of its own length: of 100 plies, 0 to 33 are
      // early, 34 to 66 middle and 67 to 99 late.
      if (all[i].ply * 3 / all[i].plies == stage) inStage.push_back(i);
    }
    for (int k = 0; k < kPerStage && !inStage.empty(); ++k) {
      // With 100 moves in the stage the picks are 0, 7, 15 and so on up to 92; with fewer than 13
      // some repeat, and the set keeps one of each.
      chosen.insert(inStage[inStage.size() * static_cast<std::size_t>(k) / kPerStage]);
    }
  }
  std::vector<std::size_t> byCost(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) byCost[i] = i;
  // Stable, so moves of equal cost stay in play order and the choice does not depend on the
  // library's sort.
  std::stable_sort(byCost.begin(), byCost.end(),
                   [&](std::size_t a, std::size_t b) { return all[a].cost > all[b].cost; });
  int added = 0;
  for (std::size_t i : byCost) {
    if (added == kSlowest) break;
    // Only a move the stages had not picked counts towards the nine, so a variant gives at most 39
    // + 9 = 48 positions.
    if (chosen.insert(i).second) ++added;
  }
  std::vector<Position> positions;
  for (std::size_t i : chosen) positions.push_back(all[i].position);
  return positions;
}

}  // namespace
}  // namespace bramblox::corpus

int main(int argc, char** argv) {
  using namespace bramblox;
  using namespace bramblox::corpus;
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " CORPUS_FILE RESULT_FILE\n";
    return 2;
  }
  std::ofstream corpusOut(argv[1]);
  std::ofstream resultOut(argv[2]);
  corpusOut << "# game mover move_number seed score1 score2, then the 54 squares (owner digit, chips)\n"
               "# self-play of every variant; written by bramblox_corpus_generator\n";
  resultOut << "# index column row captured chips1 cells1 chips2 cells2 score1 score2 move_number total_moves"
               " next_draw, then the 54 squares\n"
               "# the plain look-ahead's genmove from each corpus position; written by bramblox_corpus_generator\n";
  std::size_t index = 0;
  for (int variant = 1; variant <= 7; ++variant) {
    for (const corpus::Position& position : Select(variant)) {
      corpusOut << FormatPosition(position) << '\n';
      GameState state;
      SetUp(state, position);
      const auto square = GenMove(state, position.mover, reference::ComputerMove);
      // index runs on across the variants, so it matches the position's place in the corpus,
      // counted from 0; when no move was made, square 0, 0 stands in.
      resultOut << FormatResult(index++, square.value_or(Square{0, 0}), state) << '\n';
    }
  }
  std::cerr << index << " positions\n";
  return corpusOut && resultOut ? 0 : 1;
}
