#include "core/computer/search.h"

#include <algorithm>
#include <bit>

#include "core/computer/position_hash.h"
#include "core/computer/random_below.h"

namespace bramblox {

namespace {

constexpr int kInfinity = 2 * Search::kWin;
// Scores this close to a win are wipe-outs, counted from the root; the table
// keeps them counted from the position.
constexpr int kWinFloor = Search::kWin - 1000;
// The fixed charge of a position searched, in fragments: about what reading
// the board once costs beside a fragment's delivery.
constexpr std::uint64_t kPositionWork = 16;

enum Bound : std::uint8_t { kExact, kLower, kUpper };

// The moves of a position searched to the full depth from the start; the
// quiet ones after them are tried one move less deep first.
constexpr int kFullDepthMoves = 4;
// With deep reductions, the quiet moves from this one on are tried two moves
// less deep first.
constexpr int kDeepReducedMoves = 10;

int ToTable(int score, int ply) {
  if (score >= kWinFloor) return score + ply;
  if (score <= -kWinFloor) return score - ply;
  return score;
}

int FromTable(int score, int ply) {
  if (score >= kWinFloor) return score - ply;
  if (score <= -kWinFloor) return score + ply;
  return score;
}

// A table of about one entry per 64 units of work, a power of two between
// 4096 and a million entries.
std::size_t TableSize(std::uint64_t work) {
  const std::uint64_t wanted = std::clamp<std::uint64_t>(work / 64, 4096, std::uint64_t{1} << 20);
  return std::bit_floor(wanted);
}

// The opponent's chips next to the square, where the mover's explosion there
// would send its own.
int Takes(const TField& field, const SearchRules& rules, Player mover, int square) {
  int chips = 0;
  for (SquareMask hit = rules.neighbours[mover][square]; hit; hit &= hit - 1) {
    const TCell cell = field.Cells[std::countr_zero(hit)];
    if (cell.Owner == Opponent(mover)) chips += cell.Chips + 1;
  }
  return chips;
}

SquareMask OpenSquares(const BoardSides& sides, const SearchRules& rules, Player mover) {
  return ~sides.squares[Opponent(mover)] & rules.playable[mover];
}

}  // namespace

// A node's moves with their keys, handed out best first one at a time: most
// nodes are cut off after a move or two, so the rest are never sorted. Of
// equal keys the one added first comes first.
class Search::MoveQueue {
 public:
  void Add(int square, int key) {
    squares_[count_] = static_cast<std::uint8_t>(square);
    keys_[count_++] = key;
  }
  int Count() const { return count_; }
  int Next() {
    int best = next_;
    for (int i = next_ + 1; i < count_; ++i) {
      if (keys_[i] > keys_[best]) best = i;
    }
    // The moves passed over keep their order behind it.
    const int square = squares_[best];
    for (int i = best; i > next_; --i) {
      squares_[i] = squares_[i - 1];
      keys_[i] = keys_[i - 1];
    }
    ++next_;
    return square;
  }

 private:
  std::uint8_t squares_[kSquares];
  int keys_[kSquares];
  int count_ = 0;
  int next_ = 0;
};

Search::Search(const SearchRules& rules, const SearchLimits& limits)
    : rules_(rules), limits_(limits), chain_(rules.game) {}

Search::Child Search::Play(const Node& node, int square, bool hashed) {
  Child child{node, false};
  const ChainResult result = chain_.Place(child.node.field, square, node.toMove, node.sides.chips);
  work_ += result.fragments + kPositionWork;
  child.wiped = result.wiped;
  if (child.wiped) return child;  // won: the board is not read
  child.node.sides.Update(node.field, child.node.field, result.changed);
  if (hashed) child.node.boardHash = BoardHash(node.boardHash, node.field, child.node.field, result.changed);
  if (node.movesLeft > 1) {
    --child.node.movesLeft;
  } else {
    child.node.toMove = Opponent(node.toMove);
    child.node.movesLeft = rules_.turnMoves[child.node.toMove];
  }
  return child;
}

int Search::ScoreChild(const Node& node, const Child& child, int depth, int alpha, int beta, int ply, bool quiescent) {
  if (child.wiped) return kWin - ply;
  const bool same = child.node.toMove == node.toMove;
  if (quiescent) {
    return same ? Quiesce(child.node, depth, alpha, beta, ply) : -Quiesce(child.node, depth, -beta, -alpha, ply);
  }
  return same ? Negamax(child.node, depth, alpha, beta, ply) : -Negamax(child.node, depth, -beta, -alpha, ply);
}

void Search::QueueMoves(const Node& node, int ttMove, int ply, MoveQueue& moves) const {
  const std::uint8_t* killers = killers_[std::min(ply, kKillerPlies - 1)];
  for (SquareMask open = OpenSquares(node.sides, rules_, node.toMove); open; open &= open - 1) {
    const int s = std::countr_zero(open);
    int key = static_cast<int>(std::min<std::uint32_t>(history_[node.toMove][s], 1u << 20));
    if (limits_.refinements.killers) {
      if (s == killers[0]) key = (1 << 21) + 1;
      else if (s == killers[1]) key = 1 << 21;
    }
    if (node.field.Cells[s].Chips == 3) key = (1 << 22) + Takes(node.field, rules_, node.toMove, s);
    if (s == ttMove) key = 1 << 30;
    moves.Add(s, key);
  }
}

int Search::Negamax(const Node& node, int depth, int alpha, int beta, int ply) {
  if (depth <= 0) return Quiesce(node, limits_.quiescence, alpha, beta, ply);
  if (Spent()) {
    aborted_ = true;
    return 0;
  }
  const std::uint64_t key = node.boardHash ^ SideHash(node.toMove, node.movesLeft);
  Entry& entry = table_[key & (table_.size() - 1)];
  int ttMove = -1;
  if (entry.key == key) {
    ttMove = entry.move;
    if (entry.depth >= depth) {
      const int score = FromTable(entry.score, ply);
      if (entry.bound == kExact || (entry.bound == kLower && score >= beta) ||
          (entry.bound == kUpper && score <= alpha)) {
        return score;
      }
    }
  }
  MoveQueue moves;
  QueueMoves(node, ttMove, ply, moves);
  const int count = moves.Count();
  if (count == 0) {
    // The seat has no square it may play: it loses, or below the top level
    // the turn passes.
    if (limits_.refinements.noSquareLoses) return -(kWin - ply);
    Node passed = node;
    passed.toMove = Opponent(node.toMove);
    passed.movesLeft = rules_.turnMoves[passed.toMove];
    return -Negamax(passed, depth - 1, -beta, -alpha, ply + 1);
  }
  const int alphaBefore = alpha;
  int best = -kInfinity;
  int bestMove = 0;
  for (int i = 0; i < count; ++i) {
    const int move = moves.Next();
    const Child child = Play(node, move, depth > 1);
    int score;
    if (i == 0) {
      score = ScoreChild(node, child, depth - 1, alpha, beta, ply + 1, false);
    } else {
      // The first move is most likely the best: the others only have to be
      // shown worse, with a null window, and the late quiet ones at first
      // less deep; a move that proves better is searched again in full.
      const bool late = i >= kFullDepthMoves && depth >= 3 && node.field.Cells[move].Chips != 3 &&
                        !(limits_.refinements.killers && IsKiller(ply, move));
      const int reduction =
          !late ? 0 : (limits_.refinements.deepReductions && i >= kDeepReducedMoves && depth >= 5 ? 2 : 1);
      score = ScoreChild(node, child, depth - 1 - reduction, alpha, alpha + 1, ply + 1, false);
      if (!aborted_ && score > alpha && late) {
        score = ScoreChild(node, child, depth - 1, alpha, alpha + 1, ply + 1, false);
      }
      if (!aborted_ && score > alpha && score < beta) {
        score = ScoreChild(node, child, depth - 1, alpha, beta, ply + 1, false);
      }
    }
    if (aborted_) return 0;
    if (score <= best) continue;
    best = score;
    bestMove = move;
    if (score > alpha) alpha = score;
    if (alpha >= beta) {
      if (node.field.Cells[move].Chips != 3) {
        history_[node.toMove][move] += static_cast<std::uint32_t>(depth * depth);
        std::uint8_t* killers = killers_[std::min(ply, kKillerPlies - 1)];
        if (limits_.refinements.killers && killers[0] != move) {
          killers[1] = killers[0];
          killers[0] = static_cast<std::uint8_t>(move);
        }
      }
      break;
    }
  }
  entry.key = key;
  entry.score = ToTable(best, ply);
  entry.depth = static_cast<std::int8_t>(depth);
  entry.bound = best <= alphaBefore ? kUpper : (best >= beta ? kLower : kExact);
  entry.move = static_cast<std::uint8_t>(bestMove);
  return best;
}

int Search::Quiesce(const Node& node, int left, int alpha, int beta, int ply) {
  if (Spent()) {
    aborted_ = true;
    return 0;
  }
  const BoardSides& sides = node.sides;
  if (limits_.refinements.noSquareLoses && OpenSquares(sides, rules_, node.toMove) == 0) return -(kWin - ply);
  const int standPat = Evaluate(node.field, sides, rules_, node.toMove, limits_.weights);
  if (left <= 0 || standPat >= beta) return standPat;
  if (standPat > alpha) alpha = standPat;
  // Only the explosions that hit the other side: the side may always play quiet.
  const Player other = Opponent(node.toMove);
  MoveQueue moves;
  for (SquareMask threes = sides.threes[node.toMove] & rules_.playable[node.toMove]; threes; threes &= threes - 1) {
    const int s = std::countr_zero(threes);
    const SquareMask hit = rules_.neighbours[node.toMove][s] & sides.squares[other];
    if (hit != 0) moves.Add(s, Takes(node.field, rules_, node.toMove, s));
  }
  int best = standPat;
  for (int i = 0; i < moves.Count(); ++i) {
    const Child child = Play(node, moves.Next(), false);
    const int score = ScoreChild(node, child, left - 1, alpha, beta, ply + 1, true);
    if (aborted_) return 0;
    if (score <= best) continue;
    best = score;
    if (score > alpha) alpha = score;
    if (alpha >= beta) break;
  }
  return best;
}

SearchOutcome Search::Choose(const TField& field, Player mover, int movesLeft, std::mt19937& random) {
  SearchOutcome outcome;
  const Node root{field, BoardSides::Of(field), BoardHash(field), mover, movesLeft};
  std::uint8_t moves[kSquares];
  int count = 0;
  for (SquareMask open = OpenSquares(root.sides, rules_, mover); open; open &= open - 1) {
    moves[count++] = static_cast<std::uint8_t>(std::countr_zero(open));
  }
  if (count == 0) return outcome;
  for (int i = count - 1; i > 0; --i) {
    std::swap(moves[i], moves[RandomBelow(random, static_cast<std::uint32_t>(i + 1))]);
  }
  // Explosions first, by what they take; the dice's order within each kind.
  std::stable_sort(moves, moves + count, [&](std::uint8_t a, std::uint8_t b) {
    const auto rank = [&](int s) { return field.Cells[s].Chips == 3 ? 1 + Takes(field, rules_, mover, s) : 0; };
    return rank(a) > rank(b);
  });

  table_.assign(TableSize(limits_.work), Entry{});
  std::fill(&killers_[0][0], &killers_[0][0] + 2 * kKillerPlies, std::uint8_t{0xff});
  work_ = 0;
  aborted_ = false;
  for (int depth = 1; depth <= limits_.depth; ++depth) {
    int alpha = -kInfinity;
    int best = -1;
    int bestScore = -kInfinity;
    for (int i = 0; i < count; ++i) {
      const Child child = Play(root, moves[i], true);
      int score;
      if (limits_.refinements.rootWindow && i > 0) {
        // Shown no better than the best so far with a null window, or searched again.
        score = ScoreChild(root, child, depth - 1, alpha, alpha + 1, 1, false);
        if (!aborted_ && score > alpha) score = ScoreChild(root, child, depth - 1, alpha, kInfinity, 1, false);
      } else {
        score = ScoreChild(root, child, depth - 1, alpha, kInfinity, 1, false);
      }
      if (aborted_) break;
      if (score > bestScore) {
        bestScore = score;
        best = i;
        alpha = score;
      }
    }
    // A move that beat the last iteration's best, searched first, is better
    // even when the iteration did not finish.
    if (best >= 0) {
      std::rotate(moves, moves + best, moves + best + 1);
      outcome.score = bestScore;
    }
    if (aborted_) break;
    outcome.depth = depth;
    if (bestScore >= kWinFloor || bestScore <= -kWinFloor) break;
  }
  outcome.move = SquareAtIndex(moves[0]);
  outcome.work = work_;
  return outcome;
}

}  // namespace bramblox
