#pragma once
// The deep computer player: alpha-beta search with iterative deepening, a
// transposition table over the position hash, move ordering (the table's
// move, explosions by what they take, then the history of cut-offs; at the
// top level killer moves before the history) and a quiescence search over
// explosions that take chips. Every searched move is played by ScreenChain,
// as the game plays it. The work (fragments delivered
// plus a fixed charge per position) is counted inside the search and ends it
// once the budget is spent, so the choice depends on the position, the rules
// and the dice only, never on the machine's speed. A stop flag ends it early
// (a new game, the end of the program) where the budget is checked.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "core/computer/evaluation.h"
#include "core/computer/screen_chain.h"
#include "core/computer/search_rules.h"
#include "core/rules/field.h"

namespace bramblox {

// The top level's refinements of the search, each off for the levels below it.
struct SearchRefinements {
  bool rootWindow = false;      // the root's moves after the first tried with a null window first
  bool killers = false;         // two killer moves a ply, after the explosions and before the history
  bool deepReductions = false;  // the latest quiet moves of a deep node tried two moves less deep first
  // A seat left no square it may play loses, as in the game; below the top
  // level the turn passes, as the levels' recorded choices were made.
  bool noSquareLoses = false;
};

struct SearchLimits {
  int depth;           // the deepest iteration, in moves
  int quiescence;      // explosions looked at past it, at most
  std::uint64_t work;  // the budget
  EvaluationWeights weights;
  SearchRefinements refinements{};
  // Set from another thread, it ends the search at its next position, as a
  // spent budget does; the move then found is not worth playing. None: the
  // search runs to its budget.
  const std::atomic<bool>* stop = nullptr;
};

struct SearchOutcome {
  std::optional<Square> move;  // nothing when the mover has no square it may play
  int score = 0;               // the chosen move's, from the mover's side, as its deepest search found it
  int depth = 0;               // the deepest iteration finished
  std::uint64_t work = 0;      // work spent
};

class Search {
 public:
  Search(const SearchRules& rules, const SearchLimits& limits);

  // The move of the mover on the board, movesLeft moves of its turn to play
  // (this one included). The dice order the moves first, so that among moves
  // of equal worth the choice is the dice's.
  SearchOutcome Choose(const TField& field, Player mover, int movesLeft, std::mt19937& random);

  static constexpr int kWin = 1'000'000;  // a wipe-out, less one per move to it

 private:
  // The board's sides and hash are brought up to date move by move, from the
  // squares each move changes, as reading the board afresh would find them.
  struct Node {
    TField field;
    BoardSides sides;
    std::uint64_t boardHash;
    Player toMove;
    int movesLeft;
  };
  struct Entry {
    std::uint64_t key = 0;
    std::int32_t score = 0;
    std::int8_t depth = -1;
    std::uint8_t bound = 0;
    std::uint8_t move = 0xff;
  };
  struct Child {
    Node node;
    bool wiped;
  };

  int Negamax(const Node& node, int depth, int alpha, int beta, int ply);
  int Quiesce(const Node& node, int left, int alpha, int beta, int ply);
  // The child after the move, its chain paid for out of the budget. Its
  // board's hash is brought up to date only where hashed: for a child that
  // may be searched a move deep or more (quiescence reads no hash).
  Child Play(const Node& node, int square, bool hashed);
  // The child's score from the side to move in node.
  int ScoreChild(const Node& node, const Child& child, int depth, int alpha, int beta, int ply, bool quiescent);
  class MoveQueue;
  // The squares open to the side to move, to be handed out best first.
  void QueueMoves(const Node& node, int ttMove, int ply, MoveQueue& moves) const;
  bool IsKiller(int ply, int square) const {
    const std::uint8_t* killers = killers_[std::min(ply, kKillerPlies - 1)];
    return square == killers[0] || square == killers[1];
  }
  bool Spent() const { return work_ > limits_.work || (limits_.stop && limits_.stop->load(std::memory_order_relaxed)); }

  const SearchRules& rules_;
  SearchLimits limits_;
  ScreenChain chain_;
  std::vector<Entry> table_;
  std::uint32_t history_[3][kSquares]{};
  static constexpr int kKillerPlies = 64;
  std::uint8_t killers_[kKillerPlies][2];
  std::uint64_t work_ = 0;
  bool aborted_ = false;
};

}  // namespace bramblox
