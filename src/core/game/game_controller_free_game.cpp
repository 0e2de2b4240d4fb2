// The game controller's free game against the computer: the person's turns,
// the computer's answers chosen by the thinker, and the end of the game.

#include "core/game/game_controller.h"

#include <utility>

#include "core/rules/tournament_games.h"

namespace bramblox {

void GameController::PlayAgainstComputer(const FreeGameSetup& setup) {
  view_.ShowModeMarks(checkedMode_);  // as ChooseMode: the game moves the marks
  if (!StartCommandsEnabled()) return;
  ConfirmAbort([this, setup] {
    freeGame_ = CheckedSetup(setup);
    Start(PlayMode::AgainstComputer);
  });
}

void GameController::StartFreeGame() {
  CheckMode(PlayMode::AgainstComputer);
  ResetCounters();
  mode_ = MakeMode(GameKind::AgainstComputer);
  const PlayerName person{NameRole::Person, {}};
  const PlayerName computer{NameRole::Computer, {}};
  if (freeGame_.personSeat == 1) {
    SetPlayerNames(person, computer);
  } else {
    SetPlayerNames(computer, person);
  }
  state_.Progress.SetGame(freeGame_.rules);
  state_.Progress.SetContinues(0);
  PutStartingChips(state_.Field, freeGame_.rules);
  state_.CurrentPlayer = 1;
  history_.Start(state_);
  mode_->SettleTurn(*this);  // player 1 to move, the person's turn whole
  view_.ShowPosition();
  if (freeGame_.personSeat == 1) {
    SetPhase(Phase::PersonToMove);
  } else {
    ThinkForComputer();  // the computer has the first move
  }
}

void GameController::ThinkForComputer() {
  const Player seat = ComputerSeat(freeGame_);
  ThinkRequest request{state_, seat, SeatMoves(freeGame_.rules, seat), FreeGameComputer(), ++ticket_};
  SetPhase(Phase::ComputerThinking);
  thinkingStopped_ = false;
  if (thinker_) {
    thinker_->Think(request);
  } else {
    ComputerChose(ChooseComputerTurn(std::move(request)));
  }
}

void GameController::StopThinking() {
  if (phase_ != Phase::ComputerThinking) return;
  ++ticket_;
  thinkingStopped_ = true;
  choiceMeanwhile_.reset();
  if (thinker_) thinker_->StopThinking();
}

bool GameController::ComputerChose(const ComputerChoice& choice) {
  if (phase_ != Phase::ComputerThinking || choice.ticket != ticket_ || choice.stopped) return false;
  if (question_) {
    // The give-up question is open: the answer waits for it.
    choiceMeanwhile_ = choice;
    return true;
  }
  PlayComputersAnswer(std::span(choice.squares).first(choice.count), choice.dice);
  return true;
}

void GameController::PlayComputersAnswer(std::span<const Square> squares, const std::mt19937& diceAfter) {
  const TurnRecord turn = PlayMoves(
      ComputerSeat(freeGame_), true, FreeGameComputer(), static_cast<int>(squares.size()),
      [&, played = 0](int) mutable { return std::optional<Square>(squares[played++]); }, &diceAfter);
  ShowComputerTurn(turn);
}

}  // namespace bramblox
