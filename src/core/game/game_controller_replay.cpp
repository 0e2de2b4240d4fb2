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
  if (!Mode().steps) return HistoryRefusal::NotInThisGame;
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

bool GameController::LookingOnly() const { return Mode().looksOnly && history_.Follows(state_) && history_.CanRedo(); }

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

bool GameController::StepForwardNow() {
  if (!CanStepForward()) return false;
  // The free game's step forward is its redo, the person's turn with the answer.
  if (Mode().computerThinks) return RedoNow();
  stepRests_ = phase_;
  stepTurnsLeft_ = history_.RedoStep().size();
  ShowStepTurn();
  return true;
}

bool GameController::StepToEndNow() {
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
  if (!Mode().passesTurnAfterStep) return;
  const Player opponent = Opponent(state_.Position.CurrentPlayer);
  if (state_.Position.ChipTotal[opponent] != 0) state_.Position.CurrentPlayer = opponent;
}

void GameController::SettleTurnAfterSteps() {
  if (Mode().computerThinks) {
    SettleFreeGameTurn();
    return;
  }
  const std::span<const HistoryTurn> played = history_.Played();
  if (!Mode().passesTurnAfterStep || played.empty()) return;
  state_.Position.CurrentPlayer = played.back().mover;
  PassTurnAfterStep();
}

void GameController::RestAfterSteps() {
  // A game that takes turns back is played on from the step it stands at
  // (its end not announced again). The tournament, only looked at, and the
  // engine's moves outside a game return to where they were.
  Phase rests = stepRests_;
  if (Mode().playsOnFromStep) {
    const bool decided = GameDecided(state_);
    rests = decided ? Phase::GameOver : Phase::PersonToMove;
  }
  if (Mode().computerThinks) {
    SettleFreeGameTurn();
    redoing_ = false;
  }
  view_.ShowPosition();
  view_.ShowCurrentPlayer(Mode().personPlaysFirstSeat ? 1 : state_.Position.CurrentPlayer);
  SetPhase(rests);
  if (rests == Phase::PersonToMove && Mode().computerThinks &&
      state_.Position.CurrentPlayer == ComputerSeat(freeGame_)) {
    ThinkForComputer();
  }
}

}  // namespace bramblox
