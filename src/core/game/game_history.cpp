/*
 * Keeps the turns in one vector with a cursor: those before next_ have been played, those from it
 * on wait to be played again. Positions before played turns sit in a deque, positions after undone
 * turns in a stack, and Undo and RedoToEnd carry turns from one to the other. Recording takes two
 * calls, BeginTurn before the state changes and EndTurn after it. Throughout, end_ and endDice_
 * mirror the game, which is how Follows notices a state changed elsewhere.
 */
#include "core/game/game_history.h"

#include "core/game/record_dice.h"

namespace bramblox {

GameHistory::Standing GameHistory::Take(const GameState& state) { return {state.Position, state.TotalMoves}; }

void GameHistory::Put(const Standing& standing, GameState& state) {
  state.Position = standing.position;
  state.TotalMoves = standing.totalMoves;
}

bool GameHistory::SameGame(const Standing& a, const Standing& b) {
  // The copy takes over b's player to move, so that one comparison of whole positions covers
  // everything else.
  Position moved = a.position;
  moved.CurrentPlayer = b.position.CurrentPlayer;
  return moved == b.position && a.totalMoves == b.totalMoves;
}

void GameHistory::Start(const GameState& state) {
  start_ = state;
  start_.ExplodeList.clear();
  start_.NextWaveList.clear();
  turns_.clear();
  next_ = 0;
  snapshots_.clear();
  redoAfter_.clear();
  pending_.reset();
  end_ = Take(state);
  endDice_ = state.Random;
}

void GameHistory::Clear() { Start(GameState{}); }

bool GameHistory::Follows(const GameState& state) const {
  return SameGame(end_, Take(state)) && start_.Progress == state.Progress && endDice_ == state.Random;
}

void GameHistory::BeginTurn(const GameState& state, bool byComputer) {
  if (!Follows(state) || next_ >= kMostTurns) Start(state);
  pending_.emplace(Snapshot{Take(state), byComputer ? std::make_unique<const std::mt19937>(state.Random) : nullptr});
}

void GameHistory::EndTurn(const HistoryTurn& played, const GameState& after) {
  if (!pending_) return;
  HistoryTurn turn = played;
  if (turn.byComputer && pending_->dice) turn.draws = DrawsBetween(*pending_->dice, after.Random);
  // With turns A B C and next_ at 1, playing B again moves next_ to 2 and keeps C; playing D
  // leaves A D.
  if (next_ < turns_.size() && turns_[next_] == turn) {
    ++next_;
    if (!redoAfter_.empty()) redoAfter_.pop_back();
  } else {
    turns_.resize(next_);
    turns_.push_back(turn);
    next_ = turns_.size();
    redoAfter_.clear();
  }
  snapshots_.push_back(std::move(*pending_));
  pending_.reset();
  if (snapshots_.size() > kUndoTurns) snapshots_.pop_front();
  end_ = Take(after);
  endDice_ = after.Random;
}

bool GameHistory::CanUndo() const {
  // The step's first turn must still have its position.
  for (std::size_t back = 1; back <= snapshots_.size(); ++back) {
    if (turns_[next_ - back].stepStart) return true;
  }
  return false;
}

void GameHistory::Undo(GameState& state) {
  // The loop below has no bound of its own: CanUndo has found a step start among the turns that
  // still have a snapshot.
  if (!CanUndo()) return;
  // Back a turn at a time to the step's start, what each turn left kept for
  // the redo line. The dice go back at the computer's turns, the only ones
  // that draw from them.
  bool stepStart = false;
  while (!stepStart) {
    --next_;
    stepStart = turns_[next_].stepStart;
    // end_ is still the position after this turn, so it is saved before being moved back. The
    // earliest turn undone is pushed last and is the first to be redone.
    redoAfter_.push_back(
        Snapshot{end_, turns_[next_].byComputer ? std::make_unique<const std::mt19937>(endDice_) : nullptr});
    const Snapshot& before = snapshots_.back();
    end_ = before.at;
    if (before.dice) endDice_ = *before.dice;
    snapshots_.pop_back();
  }
  Put(end_, state);
  state.Random = endDice_;
}

bool GameHistory::RedoToEnd(GameState& state) {
  if (next_ == turns_.size() || redoAfter_.size() != turns_.size() - next_) return false;
  while (next_ < turns_.size()) {
    // Saved before end_ advances, as this is the position before the turn.
    snapshots_.push_back(
        Snapshot{end_, turns_[next_].byComputer ? std::make_unique<const std::mt19937>(endDice_) : nullptr});
    if (snapshots_.size() > kUndoTurns) snapshots_.pop_front();
    Snapshot& after = redoAfter_.back();
    end_ = after.at;
    if (after.dice) endDice_ = *after.dice;
    redoAfter_.pop_back();
    ++next_;
  }
  const Player toMove = state.Position.CurrentPlayer;
  Put(end_, state);
  state.Position.CurrentPlayer = toMove;
  state.Random = endDice_;
  return true;
}

const std::mt19937* GameHistory::RedoDiceAfter() const {
  if (next_ == turns_.size() || redoAfter_.size() != turns_.size() - next_) return nullptr;
  // The pointer belongs to the redo stack's entry and lasts no longer than it; it is null for a
  // person's turn.
  return redoAfter_.back().dice.get();
}

std::span<const HistoryTurn> GameHistory::RedoStep() const {
  std::size_t end = next_;
  // The first turn is taken whatever its stepStart. Flags true, false, true from next_ on give a
  // step of two turns; with no redo line the span is empty.
  if (end < turns_.size()) ++end;
  while (end < turns_.size() && !turns_[end].stepStart) ++end;
  return std::span(turns_).subspan(next_, end - next_);
}

}  // namespace bramblox
