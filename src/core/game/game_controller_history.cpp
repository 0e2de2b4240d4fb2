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
  if (!Mode().takesTurnsBack) return HistoryRefusal::NotInThisGame;
  // The computer's thinking is given up for it.
  if (!HistoryReady() && !(phase_ == Phase::ComputerThinking && !question_)) return HistoryRefusal::Busy;
  if (!history_.Follows(state_) || !history_.CanUndo()) return HistoryRefusal::NothingThere;
  return std::nullopt;
}

std::optional<HistoryRefusal> GameController::RedoRefusal() const {
  if (phase_ == Phase::Demo) return HistoryRefusal::Busy;  // it plays on
  if (!Mode().takesTurnsBack) return HistoryRefusal::NotInThisGame;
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
  if (Mode().computerThinks) {
    redoing_ = false;
    personMovesLeft_ = SeatMoves(freeGame_.rules, freeGame_.personSeat);
  }
  if (Mode().playsOnFromStep) SetPhase(Phase::PersonToMove);
  view_.ShowPosition();
  view_.ShowCurrentPlayer(state_.Position.CurrentPlayer);
  view_.ShowControls();
  return true;
}

bool GameController::Redo() {
  return CanRedo() && WhenIdle([this] { return RedoNow(); });
}

bool GameController::RedoNow() {
  if (!CanRedo()) return false;
  const std::span<const HistoryTurn> step = history_.RedoStep();
  if (Mode().playsOnFromStep) {
    // The person's move played again; in a free game the computer's answer
    // as it was given, and a double move's second move, follow.
    redoing_ = Mode().computerThinks;
    return PlayPersonMove(step.front().squares[0]);
  }
  // The engine's moves outside a game: played as its commands played them.
  // The step is copied first: playing it moves the history along.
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
