// The game controller stepping through its game's turns: back and forward a
// step of Undo at a time, or to the start or the end at once.

#include <vector>

#include "core/game/game_controller.h"

namespace bramblox {

std::optional<HistoryRefusal> GameController::StepsRefusal() const {
  // A tournament being played keeps its results earned; an opened one has
  // no results to earn, and is looked at without being changed.
  if (kind_ == GameKind::Network || (kind_ == GameKind::Tournament && !tournamentOpened_)) {
    return HistoryRefusal::NotInThisGame;
  }
  if (!HistoryIdle()) return HistoryRefusal::Busy;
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

bool GameController::LookingOnly() const {
  return kind_ == GameKind::Tournament && history_.Follows(state_) && history_.CanRedo();
}

bool GameController::StepBack() {
  if (!CanStepBack()) return false;
  stepRests_ = phase_;
  history_.Undo(state_);
  RestAfterSteps();
  return true;
}

bool GameController::StepToStart() {
  if (!CanStepBack()) return false;
  stepRests_ = phase_;
  while (history_.CanUndo()) history_.Undo(state_);
  RestAfterSteps();
  return true;
}

bool GameController::StepForward() {
  if (!CanStepForward()) return false;
  // The computer's answer is chosen again off the window's thread.
  if (kind_ == GameKind::AgainstComputer) return Redo();
  stepRests_ = phase_;
  stepTurnsLeft_ = history_.RedoStep().size();
  ShowStepTurn();
  return true;
}

bool GameController::StepToEnd() {
  if (!CanStepForward() || !history_.RedoToEnd(state_)) return false;
  stepRests_ = phase_;
  SettleTurnAfterSteps();
  RestAfterSteps();
  return true;
}

void GameController::ShowStepTurn() {
  --stepTurnsLeft_;
  Show(PlayAgain(history_.RedoStep().front()), Next::StepGoesOn);
}

void GameController::StepGoesOn() {
  PassTurnAfterStep();
  // The computer's answer belongs to the person's step.
  if (stepTurnsLeft_ > 0 && history_.CanRedo()) {
    ShowStepTurn();
    return;
  }
  RestAfterSteps();
}

void GameController::PassTurnAfterStep() {
  if (kind_ != GameKind::TwoPlayers) return;
  const Player opponent = Opponent(state_.CurrentPlayer);
  if (state_.ChipTotal[opponent] != 0) state_.CurrentPlayer = opponent;
}

void GameController::SettleTurnAfterSteps() {
  if (kind_ == GameKind::AgainstComputer) {
    SettleFreeGameTurn();
    return;
  }
  const std::span<const HistoryTurn> played = history_.Played();
  if (kind_ != GameKind::TwoPlayers || played.empty()) return;
  state_.CurrentPlayer = played.back().mover;
  PassTurnAfterStep();
}

void GameController::RestAfterSteps() {
  // A game that takes turns back is played on from the step it stands at
  // (its end not announced again). The tournament, only looked at, and the
  // engine's moves outside a game return to where they were.
  Phase rests = stepRests_;
  if (kind_ != GameKind::Tournament && kind_ != GameKind::None) {
    const bool decided = state_.ChipTotal[1] == 0 || state_.ChipTotal[2] == 0;
    rests = decided ? Phase::GameOver : Phase::PersonToMove;
  }
  if (kind_ == GameKind::AgainstComputer) {
    SettleFreeGameTurn();
    redoing_ = false;
  }
  view_.ShowPosition();
  view_.ShowCurrentPlayer(kind_ == GameKind::Tournament ? 1 : state_.CurrentPlayer);
  SetPhase(rests);
  if (rests == Phase::PersonToMove && kind_ == GameKind::AgainstComputer &&
      state_.CurrentPlayer == ComputerSeat(freeGame_)) {
    ThinkForComputer();
  }
}

}  // namespace bramblox
