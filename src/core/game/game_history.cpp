#include "core/game/game_history.h"

#include <algorithm>

#include "core/game/record_dice.h"

namespace bramblox {

GameHistory::Position GameHistory::Take(const GameState& state) {
  Position p;
  p.field = state.Field;
  p.progress = state.Progress;
  p.moveNumber = state.MoveNumber;
  p.totalMoves = state.TotalMoves;
  std::copy(std::begin(state.ChipTotal), std::end(state.ChipTotal), p.chipTotal);
  std::copy(std::begin(state.CellTotal), std::end(state.CellTotal), p.cellTotal);
  std::copy(std::begin(state.Score), std::end(state.Score), p.score);
  p.captured = state.Captured;
  p.currentPlayer = state.CurrentPlayer;
  p.localPlayer = state.LocalPlayer;
  return p;
}

void GameHistory::Put(const Position& p, GameState& state) {
  state.Field = p.field;
  state.Progress = p.progress;
  state.MoveNumber = p.moveNumber;
  state.TotalMoves = p.totalMoves;
  std::copy(std::begin(p.chipTotal), std::end(p.chipTotal), state.ChipTotal);
  std::copy(std::begin(p.cellTotal), std::end(p.cellTotal), state.CellTotal);
  std::copy(std::begin(p.score), std::end(p.score), state.Score);
  state.Captured = p.captured;
  state.CurrentPlayer = p.currentPlayer;
  state.LocalPlayer = p.localPlayer;
}

bool GameHistory::SameGame(const Position& a, const Position& b) {
  return a.field == b.field && a.progress == b.progress && a.moveNumber == b.moveNumber &&
         a.totalMoves == b.totalMoves && std::equal(std::begin(a.chipTotal), std::end(a.chipTotal), b.chipTotal) &&
         std::equal(std::begin(a.cellTotal), std::end(a.cellTotal), b.cellTotal) &&
         std::equal(std::begin(a.score), std::end(a.score), b.score) && a.captured == b.captured;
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
  return SameGame(end_, Take(state)) && endDice_ == state.Random;
}

void GameHistory::BeginTurn(const GameState& state, bool byComputer) {
  if (!Follows(state) || next_ >= kMostTurns) Start(state);
  pending_.emplace(Snapshot{Take(state), byComputer ? std::make_unique<const std::mt19937>(state.Random) : nullptr});
}

void GameHistory::EndTurn(const HistoryTurn& played, const GameState& after) {
  if (!pending_) return;
  HistoryTurn turn = played;
  if (turn.byComputer && pending_->dice) turn.draws = DrawsBetween(*pending_->dice, after.Random);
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
  if (!CanUndo()) return;
  // Back a turn at a time to the step's start, what each turn left kept for
  // the redo line. The dice go back at the computer's turns, the only ones
  // that draw from them.
  bool stepStart = false;
  while (!stepStart) {
    --next_;
    stepStart = turns_[next_].stepStart;
    redoAfter_.push_back(
        Snapshot{end_, turns_[next_].byComputer ? std::make_unique<const std::mt19937>(endDice_) : nullptr});
    const Snapshot& before = snapshots_.back();
    end_ = before.before;
    if (before.dice) endDice_ = *before.dice;
    snapshots_.pop_back();
  }
  Put(end_, state);
  state.Random = endDice_;
}

bool GameHistory::RedoToEnd(GameState& state) {
  if (next_ == turns_.size() || redoAfter_.size() != turns_.size() - next_) return false;
  while (next_ < turns_.size()) {
    snapshots_.push_back(
        Snapshot{end_, turns_[next_].byComputer ? std::make_unique<const std::mt19937>(endDice_) : nullptr});
    if (snapshots_.size() > kUndoTurns) snapshots_.pop_front();
    Snapshot& after = redoAfter_.back();
    end_ = after.before;
    if (after.dice) endDice_ = *after.dice;
    redoAfter_.pop_back();
    ++next_;
  }
  const Player toMove = state.CurrentPlayer;
  Put(end_, state);
  state.CurrentPlayer = toMove;
  state.Random = endDice_;
  return true;
}

const std::mt19937* GameHistory::RedoDiceAfter() const {
  if (next_ == turns_.size() || redoAfter_.size() != turns_.size() - next_) return nullptr;
  return redoAfter_.back().dice.get();
}

std::span<const HistoryTurn> GameHistory::RedoStep() const {
  std::size_t end = next_;
  if (end < turns_.size()) ++end;
  while (end < turns_.size() && !turns_[end].stepStart) ++end;
  return std::span(turns_).subspan(next_, end - next_);
}

}  // namespace bramblox
