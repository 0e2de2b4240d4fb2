/*
 * Picks a move by searching ever deeper over one working board, state_. Choose copies the position
 * in and orders the root moves, then each move runs through Play and Child into Negamax, which
 * hands over to Quiesce when its depth is spent; Evaluate scores the quiet ends. Scores are from
 * the view of the side to move. Play does not undo itself, so each caller puts its saved field
 * back before the next move. When the budget runs out aborted_ is set, and the zeros returned from
 * then on mean nothing and must be dropped.
 */
#include "sparring_partner.h"

#include <algorithm>
#include <bit>

#include "core/rules/chain_reaction.h"
#include "core/rules/legal_squares.h"
#include "core/rules/reaction_facts.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

namespace {

constexpr int kWin = 10'000'000;
// Twice a win, so that every win or loss score lies strictly inside the opening window.
constexpr int kInfinity = 2 * kWin;
constexpr int kMaxDepth = 40;
constexpr int kQuiescenceDepth = 6;
// A power of two, as the slot is taken from the key's low bits with a mask.
constexpr std::size_t kTableSize = std::size_t{1} << 20;

// What a stored score says of the true one: equal to it, at most it (kLower, after a cutoff), or
// at least it (kUpper, when no move raised alpha).
enum Bound : std::uint8_t { kExact, kLower, kUpper };

std::uint64_t Bit64(int square) { return std::uint64_t{1} << square; }

// Advances the caller's seed, so successive calls on one seed give different numbers.
std::uint64_t SplitMix(std::uint64_t& seed) {
  std::uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

SparringPartner::SparringPartner(std::uint8_t game, std::uint64_t nodes)
    : game_(game), budget_(nodes), table_(kTableSize) {
  state_.Progress.SetGame(game);
  const TournamentGame& rules = GameRules(game);
  turnMoves_[1] = 1;
  turnMoves_[2] = rules.computerMoves;
  for (Player p = 1; p <= 2; ++p) {
    for (int i = 0; i < kSquares; ++i) {
      const Square s = SquareAtIndex(i);
      if (p == 1 && BorderForbidden(game, s.Column, s.Row)) closed_[p] |= Bit64(i);
      // Each player has its own hit masks, because the game may give the two different diagonal
      // and wrapping rules.
      for (const Step step : NeighbourSteps(rules.variant[p].diagonal)) {
        int column = s.Column + step.columns;
        int row = s.Row + step.rows;
        if (Land(column, row, rules.variant[p].wraps)) hits_[p][i] |= Bit64(SquareIndex(column, row));
      }
    }
  }
  // A fixed seed gives the same keys in every run.
  std::uint64_t seed = 0x5eed;
  for (auto& square : keys_) {
    for (auto& owner : square) {
      for (std::uint64_t& key : owner) key = SplitMix(seed);
    }
  }
  for (auto& side : sideKeys_) {
    for (std::uint64_t& key : side) key = SplitMix(seed);
  }
}

// Built afresh from the board on each call. The side and its moves left are part of the key, since
// the same board is worth something else with one move to go than with two. Counts above 7 share
// the key of 7, the last of the eight kept for an owner.
std::uint64_t SparringPartner::Key(Player toMove, int movesLeft) const {
  std::uint64_t key = sideKeys_[toMove][movesLeft];
  for (int i = 0; i < kSquares; ++i) {
    const TCell cell = state_.Position.Field.Cells[i];
    if (cell.Owner != 0) key ^= keys_[i][cell.Owner][std::min<int>(cell.Chips, 7)];
  }
  return key;
}

std::uint64_t SparringPartner::Legal(Player side) const {
  std::uint64_t open = 0;
  for (int i = 0; i < kSquares; ++i) {
    const Player owner = state_.Position.Field.Cells[i].Owner;
    if (owner == 0 || owner == side) open |= Bit64(i);
  }
  return open & ~closed_[side];
}

std::uint64_t SparringPartner::Hits(Player side, std::uint64_t from) const {
  std::uint64_t reach = 0;
  // Clearing the lowest set bit walks the set squares only: 1100 becomes 1000, then 0.
  for (; from; from &= from - 1) reach |= hits_[side][std::countr_zero(from)];
  return reach;
}

bool SparringPartner::Play(int square, Player side) {
  // The budget is spent here, one for each move played, in the search and at the root alike.
  ++nodes_;
  const Square s = SquareAtIndex(square);
  PlaceChip(state_, s.Column, s.Row, side, true);
  const Player other = Opponent(side);
  for (const TCell& cell : state_.Position.Field.Cells) {
    if (cell.Owner == other) return false;
  }
  return true;
}

int SparringPartner::BestStrike(Player striker) const {
  const Player victim = Opponent(striker);
  std::uint64_t loaded = 0;
  for (int i = 0; i < kSquares; ++i) {
    if (state_.Position.Field.Cells[i].Chips >= 3) loaded |= Bit64(i);
  }
  // A closed square cannot begin a strike, but a chain begun elsewhere may still run through it.
  std::uint64_t starts = loaded & ~closed_[striker];
  std::uint64_t own = 0;
  for (int i = 0; i < kSquares; ++i) {
    if (state_.Position.Field.Cells[i].Owner == striker) own |= Bit64(i);
  }
  starts &= own;
  int best = 0;
  while (starts) {
    // The chain: every loaded square it reaches explodes in turn.
    std::uint64_t chain = starts & (~starts + 1);
    // Grows the chain until a pass adds nothing. Loaded squares of either owner carry it on; the
    // board itself is not touched, so this is an estimate and not the played reaction.
    for (std::uint64_t grown = chain;;) {
      grown = chain | (Hits(striker, chain) & loaded);
      if (grown == chain) break;
      chain = grown;
    }
    // A start inside this chain reaches nothing the chain does not reach already, so trying it
    // again could not give more.
    starts &= ~chain;
    int taken = 0;
    for (std::uint64_t reached = chain | Hits(striker, chain); reached; reached &= reached - 1) {
      const TCell cell = state_.Position.Field.Cells[std::countr_zero(reached)];
      if (cell.Owner == victim) taken += cell.Chips;
    }
    best = std::max(best, taken);
  }
  return best;
}

int SparringPartner::Evaluate(Player side) const {
  const Player other = Opponent(side);
  int chips[3]{}, squares[3]{};
  std::uint64_t critical[3]{};
  for (int i = 0; i < kSquares; ++i) {
    const TCell cell = state_.Position.Field.Cells[i];
    if (cell.Owner == 0) continue;
    chips[cell.Owner] += cell.Chips;
    ++squares[cell.Owner];
    if (cell.Chips >= 3) critical[cell.Owner] |= Bit64(i);
  }
  // A three-chip square is safe where no three-chip square of the other side
  // would hit it, exposed where one would.
  const std::uint64_t exposedMine = critical[side] & Hits(other, critical[other] & ~closed_[other]);
  const std::uint64_t exposedTheirs = critical[other] & Hits(side, critical[side] & ~closed_[side]);
  const int safeMine = std::popcount(critical[side] & ~exposedMine);
  const int safeTheirs = std::popcount(critical[other] & ~exposedTheirs);
  // The side to move strikes first: the other side's best strike is a threat
  // it must meet, its own a gain it can take.
  return 10 * (chips[side] - chips[other]) + 5 * (squares[side] - squares[other]) + 6 * (safeMine - safeTheirs) -
         3 * std::popcount(exposedMine) + 4 * std::popcount(exposedTheirs) + 4 * BestStrike(side) -
         8 * BestStrike(other);
}

// Fills moves, which needs room for kSquares entries, best first, and returns how many there are.
// The keys lie in bands that cannot overlap: the table's move, explosions, the two killers, then
// history. A ttMove that is -1 or not legal here matches no square and has no effect.
int SparringPartner::Moves(Player side, int ttMove, int ply, std::uint8_t* moves, bool capturesOnly) {
  const Player other = Opponent(side);
  std::uint64_t theirs = 0;
  for (int i = 0; i < kSquares; ++i) {
    if (state_.Position.Field.Cells[i].Owner == other) theirs |= Bit64(i);
  }
  int keys[kSquares];
  int count = 0;
  for (std::uint64_t open = Legal(side); open; open &= open - 1) {
    const int s = std::countr_zero(open);
    const bool explodes = state_.Position.Field.Cells[s].Chips >= 3;
    int key;
    if (explodes) {
      int taken = 0;
      for (std::uint64_t hit = hits_[side][s] & theirs; hit; hit &= hit - 1) {
        // The added 1 favours hitting more squares: neighbours of 2 and 1 chips count 3 + 2 = 5, a
        // single one of 3 counts 4.
        taken += 1 + state_.Position.Field.Cells[std::countr_zero(hit)].Chips;
      }
      if (capturesOnly && taken == 0) continue;
      key = (1 << 24) + taken;
    } else {
      if (capturesOnly) continue;
      // The cap keeps a long history below the killers' band.
      key = static_cast<int>(std::min<std::uint32_t>(history_[side][s], 1u << 20));
      if (s == killers_[ply][0]) key = (1 << 23) + 1;
      else if (s == killers_[ply][1]) key = 1 << 23;
    }
    if (s == ttMove) key = 1 << 30;
    int i = count++;
    // Insertion sort, highest key first; equal keys stay in board order.
    for (; i > 0 && keys[i - 1] < key; --i) {
      keys[i] = keys[i - 1];
      moves[i] = moves[i - 1];
    }
    keys[i] = key;
    moves[i] = static_cast<std::uint8_t>(s);
  }
  return count;
}

// Call it after the move is on the board. While the turn goes on, the same player searches with
// the window and sign unchanged; when it passes, the window is swapped and negated, (30, 50)
// becoming (-50, -30), and the result negated back.
int SparringPartner::Child(Player toMove, int movesLeft, int depth, int alpha, int beta, int ply, bool quiescent) {
  const bool same = movesLeft > 1;
  const Player next = same ? toMove : Opponent(toMove);
  const int nextLeft = same ? movesLeft - 1 : turnMoves_[next];
  if (quiescent) {
    return same ? Quiesce(next, nextLeft, depth, alpha, beta, ply)
                : -Quiesce(next, nextLeft, depth, -beta, -alpha, ply);
  }
  return same ? Negamax(next, nextLeft, depth, alpha, beta, ply) : -Negamax(next, nextLeft, depth, -beta, -alpha, ply);
}

int SparringPartner::Negamax(Player toMove, int movesLeft, int depth, int alpha, int beta, int ply) {
  // The ply limit keeps the index into killers_ within its 128 rows.
  if (depth <= 0 || ply >= 120) return Quiesce(toMove, movesLeft, kQuiescenceDepth, alpha, beta, ply);
  if (Out()) {
    aborted_ = true;
    return 0;
  }
  const std::uint64_t key = Key(toMove, movesLeft);
  // The reference stays valid through the recursion because table_ is never resized, though a
  // child may overwrite the slot meanwhile.
  Entry& entry = table_[key & (kTableSize - 1)];
  int ttMove = -1;
  // The stored move helps the ordering even when its depth is too shallow for the score to be
  // used.
  if (entry.key == key) {
    ttMove = entry.move;
    if (entry.depth >= depth && (entry.bound == kExact || (entry.bound == kLower && entry.score >= beta) ||
                                 (entry.bound == kUpper && entry.score <= alpha))) {
      return entry.score;
    }
  }
  std::uint8_t moves[kSquares];
  const int count = Moves(toMove, ttMove, ply, moves, false);
  if (count == 0) return -(kWin - ply);  // no legal square: the side loses
  const TField saved = state_.Position.Field;
  // Alpha rises in the loop; the value at entry is needed afterwards to tell an upper bound from
  // an exact score.
  const int alphaBefore = alpha;
  int best = -kInfinity;
  int bestMove = moves[0];
  for (int i = 0; i < count; ++i) {
    const bool quiet = saved.Cells[moves[i]].Chips < 3;
    int score;
    if (Play(moves[i], toMove)) {
      // Nearer wins score higher: at ply 3 a win is 9,999,996, at ply 5 it is 9,999,994.
      score = kWin - ply - 1;
    } else if (i == 0) {
      score = Child(toMove, movesLeft, depth - 1, alpha, beta, ply + 1, false);
    } else {
      const bool killer = moves[i] == killers_[ply][0] || moves[i] == killers_[ply][1];
      int reduction = 0;
      // Late quiet moves are searched shallower first: at depth 6 the thirteenth move (i = 12)
      // gets 6 - 1 - 2 = 3.
      if (quiet && !killer && depth >= 3 && i >= 3) reduction = (i >= 10 && depth >= 5) ? 2 : 1;
      // A window one point wide only asks whether the move beats alpha. If it does, the full depth
      // is tried next, and the full window only for a score still below beta.
      score = Child(toMove, movesLeft, depth - 1 - reduction, alpha, alpha + 1, ply + 1, false);
      if (!aborted_ && score > alpha && reduction > 0) {
        score = Child(toMove, movesLeft, depth - 1, alpha, alpha + 1, ply + 1, false);
      }
      if (!aborted_ && score > alpha && score < beta) {
        score = Child(toMove, movesLeft, depth - 1, alpha, beta, ply + 1, false);
      }
    }
    state_.Position.Field = saved;
    // Leaves before anything is stored, so an aborted zero never reaches the table, the killers or
    // the history.
    if (aborted_) return 0;
    if (score > best) {
      best = score;
      bestMove = moves[i];
    }
    if (score > alpha) alpha = score;
    if (alpha >= beta) {
      if (quiet) {
        history_[toMove][moves[i]] += static_cast<std::uint32_t>(depth * depth);
        // Without this test one move could fill both killer slots.
        if (killers_[ply][0] != moves[i]) {
          killers_[ply][1] = killers_[ply][0];
          killers_[ply][0] = moves[i];
        }
      }
      break;
    }
  }
  // Wins are stored as found; a win's distance makes little odds to a sparring partner.
  entry.key = key;
  entry.score = best;
  entry.depth = static_cast<std::int8_t>(depth);
  entry.bound = best <= alphaBefore ? kUpper : (best >= beta ? kLower : kExact);
  entry.move = static_cast<std::uint8_t>(bestMove);
  return best;
}

// Follows only explosions that hit the other side's squares, at most left moves deep. The side
// need not capture, so the board's plain evaluation is the least it scores.
int SparringPartner::Quiesce(Player toMove, int movesLeft, int left, int alpha, int beta, int ply) {
  if (Out()) {
    aborted_ = true;
    return 0;
  }
  if (Legal(toMove) == 0) return -(kWin - ply);
  const int standPat = Evaluate(toMove);
  if (left <= 0 || standPat >= beta) return standPat;
  alpha = std::max(alpha, standPat);
  std::uint8_t moves[kSquares];
  const int count = Moves(toMove, -1, std::min(ply, 127), moves, true);
  const TField saved = state_.Position.Field;
  int best = standPat;
  for (int i = 0; i < count; ++i) {
    const int score =
        Play(moves[i], toMove) ? kWin - ply - 1 : Child(toMove, movesLeft, left - 1, alpha, beta, ply + 1, true);
    state_.Position.Field = saved;
    if (aborted_) return 0;
    best = std::max(best, score);
    alpha = std::max(alpha, score);
    if (alpha >= beta) break;
  }
  return best;
}

std::optional<Square> SparringPartner::Choose(const TField& field, Player mover, int movesLeft) {
  state_.Position.Field = field;
  // Past this point there is a move to return, and moves[0] can be read.
  if (!HasLegalSquare(field, game_, mover, BorderSeat::ClosedToPlayer1)) return std::nullopt;
  nodes_ = 0;
  aborted_ = false;
  // 0xff is no square, so no move counts as a killer until one is recorded.
  for (auto& killer : killers_) killer[0] = killer[1] = 0xff;
  for (auto& side : history_) {
    // Old history fades to an eighth, still ordering moves but soon outweighed by new cutoffs.
    for (std::uint32_t& h : side) h /= 8;
  }
  std::uint8_t moves[kSquares];
  const int count = Moves(mover, -1, 0, moves, false);
  // Stands as the answer if the budget ends before the first iteration scores a move.
  int best = moves[0];
  for (int depth = 1; depth <= kMaxDepth; ++depth) {
    int alpha = -kInfinity;
    int found = -1;
    for (int i = 0; i < count; ++i) {
      int score;
      if (Play(moves[i], mover)) {
        score = kWin;
      } else if (i == 0) {
        score = Child(mover, movesLeft, depth - 1, alpha, kInfinity, 1, false);
      } else {
        score = Child(mover, movesLeft, depth - 1, alpha, alpha + 1, 1, false);
        if (!aborted_ && score > alpha) score = Child(mover, movesLeft, depth - 1, alpha, kInfinity, 1, false);
      }
      state_.Position.Field = field;
      if (aborted_) break;
      if (score > alpha) {
        alpha = score;
        found = i;
      }
    }
    // A move that beat the last iteration's best (searched first) is better
    // even when the iteration did not finish.
    if (found >= 0) {
      // Brings the new best to the front and keeps the others' order: with found = 2, 7 12 30 4
      // becomes 30 7 12 4. The next depth then searches it first with the open window.
      std::rotate(moves, moves + found, moves + found + 1);
      best = moves[0];
    }
    // Stops once a win or loss is found, at 9,999,840 or beyond either way; the ply limits keep
    // every win score above that mark.
    if (aborted_ || alpha >= kWin - kMaxDepth * 4 || alpha <= -(kWin - kMaxDepth * 4)) break;
  }
  return SquareAtIndex(best);
}

}  // namespace bramblox
