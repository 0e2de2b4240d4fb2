// The game controller's free game against the computer: the person's turns,
// the computer's answers chosen by the thinker, and the end of the game.

#include "core/game/game_controller.h"

#include <utility>

#include "core/rules/legal_squares.h"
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
  kind_ = GameKind::AgainstComputer;
  const PlayerName person{NameRole::Person, {}};
  const PlayerName computer{NameRole::Computer, {}};
  if (freeGame_.personSeat == 1) {
    SetPlayerNames(person, computer);
  } else {
    SetPlayerNames(computer, person);
  }
  state_.Progress.SetGame(freeGame_.rules);
  state_.Progress.SetContinues(0);
  PutStartingChips(state_.Position.Field, freeGame_.rules);
  state_.Position.CurrentPlayer = 1;
  history_.Start(state_);
  redoing_ = false;
  personMovesLeft_ = SeatMoves(freeGame_.rules, freeGame_.personSeat);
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
  const Player mover = ComputerSeat(freeGame_);
  const TurnRecord turn = PlayMoves(
      mover, true, FreeGameComputer(), SeatMoves(freeGame_.rules, mover),
      [&, played = 0](int) mutable {
        return played < choice.count ? std::optional<Square>(choice.squares[played++]) : std::nullopt;
      },
      &choice.dice);
  for (const MoveRecord& move : turn.moves) view_.ComputerMoved(move.square);
  Show(turn, Next::FreeGameGoesOn);
  return true;
}

void GameController::FreeGameGoesOn() {
  const Player mover = state_.Position.CurrentPlayer;
  const Player opponent = Opponent(mover);
  const bool personMoved = mover == freeGame_.personSeat;
  if (state_.Position.ChipTotal[opponent] == 0) {
    redoing_ = false;
    SetPhase(Phase::GameOver);
    Tell(personMoved ? GameMessage::GameWon : GameMessage::GameLost);
    return;
  }
  if (personMoved && personMovesLeft_ > 0) {
    // The second move of the person's double move.
    SetPhase(Phase::PersonToMove);
    if (redoing_ && history_.CanRedo()) {
      const HistoryTurn next = history_.RedoStep().front();
      if (!next.byComputer && next.mover == mover) PlayPersonMove(next.squares[0]);
    }
    return;
  }
  if (opponent == 1 && ShutOut(state_)) {
    // Player 1 has no square it may play: it loses.
    redoing_ = false;
    SetPhase(Phase::GameOver);
    Tell(personMoved ? GameMessage::GameWon : GameMessage::GameLost);
    return;
  }
  state_.Position.CurrentPlayer = opponent;
  view_.ShowCurrentPlayer(opponent);
  if (personMoved) {
    if (redoing_ && PlayComputersAnswerAgain()) return;
    ThinkForComputer();
    return;
  }
  redoing_ = false;
  personMovesLeft_ = SeatMoves(freeGame_.rules, freeGame_.personSeat);
  SetPhase(Phase::PersonToMove);
}

bool GameController::PlayComputersAnswerAgain() {
  // A redo plays the answer the computer gave, kept with its dice: the same
  // it would choose again, at once, so that redo after redo each lands.
  if (!history_.CanRedo()) return false;
  const HistoryTurn next = history_.RedoStep().front();
  const std::mt19937* dice = history_.RedoDiceAfter();
  const Player mover = ComputerSeat(freeGame_);
  if (!next.byComputer || next.mover != mover || !dice) return false;
  const std::mt19937 diceAfter = *dice;
  const TurnRecord turn = PlayMoves(
      mover, true, FreeGameComputer(), next.count,
      [&, played = 0](int) mutable {
        return played < next.count ? std::optional<Square>(next.squares[played++]) : std::nullopt;
      },
      &diceAfter);
  for (const MoveRecord& move : turn.moves) view_.ComputerMoved(move.square);
  Show(turn, Next::FreeGameGoesOn);
  return true;
}

void GameController::SettleFreeGameTurn() {
  const std::span<const HistoryTurn> played = history_.Played();
  int personMoves = 0;  // of the person's turn under way
  for (auto turn = played.rbegin(); turn != played.rend() && !turn->byComputer; ++turn) ++personMoves;
  personMovesLeft_ = SeatMoves(freeGame_.rules, freeGame_.personSeat) - personMoves;
  const bool decided = GameDecided(state_);
  if (played.empty()) {
    state_.Position.CurrentPlayer = 1;
  } else if (decided) {
    state_.Position.CurrentPlayer = played.back().mover;  // the winner's move ended it
  } else {
    state_.Position.CurrentPlayer = personMovesLeft_ > 0 ? freeGame_.personSeat : ComputerSeat(freeGame_);
  }
}

}  // namespace bramblox
