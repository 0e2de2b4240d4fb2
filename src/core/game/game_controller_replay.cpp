// The game controller stepping through its game's turns: back and forward a
// step of Undo at a time, or to the start or the end at once.

#include <vector>

#include "core/game/game_controller.h"
#include "core/rules/legal_squares.h"

namespace bramblox {

std::optional<HistoryRefusal> GameController::StepsRefusal() const {
  // A tournament, being played or opened, is looked at without being
  // changed: its results stay earned.
  if (phase_ == Phase::Demo) return HistoryRefusal::Busy;  // it plays on
  if (!Mode().Steps()) return HistoryRefusal::NotInThisGame;
  if (!HistoryReady()) return HistoryRefusal::Busy;
  if (!history_.Follows(state_)) return HistoryRefusal::NothingThere;
  return std::nullopt;
}

std::optional<HistoryRefusal> GameController::StepBackRefusal() const {
  if (const std::optional<HistoryRefusal> refusal = StepsRefusal()) return refusal;
  if (!history_.CanUndo()) return HistoryRefusal::NothingThere;
  return std::nullopt;
}

std::optional<HistoryRefusal> GameController::StepForwardRefusal() const {
  if (const std::optional<HistoryRefusal> refusal = StepsRefusal()) return refusal;
  if (!history_.CanRedo()) return HistoryRefusal::NothingThere;
  return std::nullopt;
}

GameController::StepCount GameController::ShownStep() const {
  StepCount count;
  for (const HistoryTurn& turn : history_.Played()) count.shown += turn.stepStart;
  count.total = count.shown;
  for (const HistoryTurn& turn : history_.RedoLine()) count.total += turn.stepStart;
  return count;
}

bool GameController::LookingOnly() const {
  return Mode().LooksOnly() && history_.Follows(state_) && history_.CanRedo();
}

bool GameController::StepBack() {
  return CanStepBack() && WhenIdle([this] { return StepBackNow(); });
}

bool GameController::StepToStart() {
  return CanStepBack() && WhenIdle([this] { return StepToStartNow(); });
}

bool GameController::StepForward() {
  return CanStepForward() && WhenIdle([this] { return StepForwardNow(); });
}

bool GameController::StepToEnd() {
  return CanStepForward() && WhenIdle([this] { return StepToEndNow(); });
}

bool GameController::StepBackNow() {
  if (!CanStepBack()) return false;
  stepRests_ = phase_;
  history_.Undo(state_);
  RestAfterSteps();
  return true;
}

bool GameController::StepToStartNow() {
  if (!CanStepBack()) return false;
  stepRests_ = phase_;
  while (history_.CanUndo()) history_.Undo(state_);
  RestAfterSteps();
  return true;
}

bool GameController::StepForwardNow() { return CanStepForward() && Mode().StepForward(*this); }

void GameController::ShowStep() {
  stepRests_ = phase_;
  stepTurnsLeft_ = history_.RedoStep().size();
  ShowStepTurn();
}

bool GameController::StepToEndNow() {
  if (!CanStepForward() || !history_.RedoToEnd(state_)) return false;
  stepRests_ = phase_;
  Mode().SettleTurn(*this);
  RestAfterSteps();
  return true;
}

void GameController::ShowStepTurn() {
  --stepTurnsLeft_;
  Show(PlayAgain(history_.RedoStep().front()), Next::StepGoesOn);
}

void GameController::StepGoesOn() {
  Mode().TurnPlayedAgain(state_);
  // The computer's answer belongs to the person's step.
  if (stepTurnsLeft_ > 0 && history_.CanRedo()) {
    ShowStepTurn();
    return;
  }
  RestAfterSteps();
}

void GameController::RestAfterSteps() {
  // The mode says where the game rests: played on from the step it stands
  // at, or back where it was.
  const Phase rests = Mode().PhaseAfterSteps(*this, stepRests_);
  view_.ShowPosition();
  view_.ShowCurrentPlayer(Mode().SeatToMove(state_));
  SetPhase(rests);
  Mode().PlayOn(*this);
}

}  // namespace bramblox
