// The game controller taking turns back and playing them again, and the
// one path's turns of the history played again.

#include "core/game/game_controller.h"

#include <utility>
#include <vector>

namespace bramblox {

bool GameController::HistoryIdle() const {
  return phase_ == Phase::PersonToMove || phase_ == Phase::GameOver || phase_ == Phase::NoGame;
}

bool GameController::HistoryReady() const {
  // A turn being shown is finished at once for the command.
  return !question_ && (HistoryIdle() || phase_ == Phase::ShowingMove);
}

std::optional<HistoryRefusal> GameController::UndoRefusal() const {
  if (phase_ == Phase::Demo) return HistoryRefusal::Busy;  // it plays on
  if (!Mode().TakesTurnsBack()) return HistoryRefusal::NotInThisGame;
  // The computer's thinking is given up for it.
  if (!HistoryReady() && !(phase_ == Phase::ComputerThinking && !question_)) return HistoryRefusal::Busy;
  if (!history_.Follows(state_) || !history_.CanUndo()) return HistoryRefusal::NothingThere;
  return std::nullopt;
}

std::optional<HistoryRefusal> GameController::RedoRefusal() const {
  if (phase_ == Phase::Demo) return HistoryRefusal::Busy;  // it plays on
  if (!Mode().TakesTurnsBack()) return HistoryRefusal::NotInThisGame;
  if (!HistoryReady()) return HistoryRefusal::Busy;
  if (!history_.Follows(state_) || !history_.CanRedo()) return HistoryRefusal::NothingThere;
  return std::nullopt;
}

bool GameController::Undo() {
  return CanUndo() && WhenIdle([this] { return UndoNow(); });
}

bool GameController::UndoNow() {
  if (!CanUndo()) return false;
  StopThinking();
  history_.Undo(state_);
  Mode().TakenBack(*this);
  view_.ShowPosition();
  view_.ShowCurrentPlayer(state_.CurrentPlayer);
  view_.ShowControls();
  return true;
}

bool GameController::Redo() {
  return CanRedo() && WhenIdle([this] { return RedoNow(); });
}

bool GameController::RedoNow() { return CanRedo() && Mode().Redo(*this); }

bool GameController::PlayStepAgain() {
  // The engine's moves outside a game: played as its commands played them.
  // The step is copied first: playing it moves the history along.
  const std::span<const HistoryTurn> step = history_.RedoStep();
  const std::vector<HistoryTurn> turns(step.begin(), step.end());
  for (const HistoryTurn& t : turns) PlayAgain(t);
  view_.ShowPosition();
  view_.ShowControls();
  return true;
}

TurnRecord GameController::PlayAgain(const HistoryTurn& turn) {
  // The computer chooses again as it chose then, at the level it played.
  const ComputerPlayer now = std::exchange(computer_, turn.computer);
  const TurnRecord played =
      PlayTurn(turn.mover, turn.byComputer ? std::nullopt : std::optional<Square>(turn.squares[0]), turn.count);
  computer_ = now;
  return played;
}

}  // namespace bramblox
