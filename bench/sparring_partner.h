#pragma once
// An opponent for the computer levels, written apart from their search: it
// shares only the rules (the chain reaction as the game plays it, the table of
// the seven games), so that a match against it measures the levels against a
// strong player of another make. Iterative-deepening negamax with alpha-beta,
// principal-variation search, a transposition table, killer and history
// ordering, late-move reductions and a quiescence search over explosions
// that take chips; its evaluation counts chips, squares, safe and exposed
// three-chip squares and the other side's best explosion at once. Its budget
// is a count of positions, so the same position gives the same move.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/rules/field.h"
#include "core/rules/game_state.h"

namespace bramblox {

class SparringPartner {
 public:
  // Plays the game by the tournament's seats: player 1 off a closed border,
  // player 2's double move where the game gives it one.
  SparringPartner(std::uint8_t game, std::uint64_t nodes);

  // The square for the mover, movesLeft moves of its turn to play (this one
  // included); nothing when it has no legal square.
  std::optional<Square> Choose(const TField& field, Player mover, int movesLeft);

  std::uint64_t NodesSpent() const { return nodes_; }

 private:
  struct Entry {
    std::uint64_t key = 0;
    std::int32_t score = 0;
    std::int8_t depth = -1;
    std::uint8_t bound = 0;
    std::uint8_t move = 0xff;
  };

  int Negamax(Player toMove, int movesLeft, int depth, int alpha, int beta, int ply);
  int Quiesce(Player toMove, int movesLeft, int left, int alpha, int beta, int ply);
  // Plays the square for the side; true when the other side is wiped out.
  bool Play(int square, Player side);
  int Child(Player toMove, int movesLeft, int depth, int alpha, int beta, int ply, bool quiescent);
  int Moves(Player side, int ttMove, int ply, std::uint8_t* moves, bool capturesOnly);
  int Evaluate(Player side) const;
  // The most chips of the victim one explosion of the striker takes, its
  // chain followed through the three-chip squares it meets.
  int BestStrike(Player striker) const;
  std::uint64_t Key(Player toMove, int movesLeft) const;
  std::uint64_t Legal(Player side) const;
  std::uint64_t Hits(Player side, std::uint64_t from) const;
  bool Out() const { return nodes_ >= budget_; }

  std::uint8_t game_;
  std::uint64_t budget_;
  std::uint64_t nodes_ = 0;
  bool aborted_ = false;
  GameState state_;
  int turnMoves_[3]{};
  std::uint64_t closed_[3]{};          // [player]: squares its seat may not play
  std::uint64_t hits_[3][kSquares]{};  // [player][square]: where its explosion there sends chips
  std::uint64_t keys_[kSquares][3][8]{};
  std::uint64_t sideKeys_[3][3]{};
  std::vector<Entry> table_;
  std::uint8_t killers_[128][2]{};
  std::uint32_t history_[3][kSquares]{};
};

}  // namespace bramblox
