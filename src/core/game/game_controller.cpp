#include "core/game/game_controller.h"

#include "core/computer/look_ahead.h"
#include "core/records/save_failure.h"
#include "core/rules/display.h"
#include "core/rules/game_number.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

namespace {
constexpr int kDemoPauseMs = 50;
}  // namespace

GameController::GameController(GameView& view, GameDialogs& dialogs, Records records)
    : view_(view), dialogs_(dialogs), records_(records) {}

GameController::MoveShown::MoveShown(GameController& game) : game_(game), before_(game.activity_) {
  game_.SetActivity(Activity::ShowingMove);
}

GameController::MoveShown::~MoveShown() {
  if (game_.activity_ != Activity::ShowingMove) return;  // the program is ending
  game_.SetActivity(before_);
  if (before_ == Activity::Idle && game_.exitWaiting_) {
    game_.exitWaiting_ = false;
    game_.N5Click();
  }
}

void GameController::SetActivity(Activity activity) {
  activity_ = activity;
  view_.ShowActivity(activity);
}

void GameController::SetPlayerNames(std::string first, std::string second) {
  names_[0] = std::move(first);
  names_[1] = std::move(second);
  view_.ShowPlayerNames(names_[0], names_[1]);
}

void GameController::CheckMode(PlayMode mode) {
  checkedMode_ = mode;
  view_.ShowModeMarks(mode);
}

// Clicks

void GameController::Panel1MouseUp(const TClickBounds& bounds, int x, int y) {
  if (state_.DemoRunning) {
    StopDemo();
    return;
  }
  if (const std::optional<Square> square = ClickedSquare(state_, bounds, x, y)) ClickSquare(*square);
}

bool GameController::ClickSquare(Square square) {
  if (state_.DemoRunning) {
    StopDemo();
    return false;
  }
  if (activity_ != Activity::Idle || !state_.GameActive) return false;
  if (state_.NetworkGame && state_.CurrentPlayer != state_.LocalPlayer) return false;  // the peer's turn
  if (BorderForbidden(UnscrambleByte(state_.GameNumber), square.Column, square.Row)) return false;
  const MoveShown shown(*this);
  if (state_.VsComputer) return SingleClick(square);
  return TwoPlayerMove(square.Column, square.Row) != TwoPlayerOutcome::Ignored;
}

bool GameController::SingleClick(Square square) {
  view_.SetFieldEnabled(false);
  if (state_.Field.at(square.Column, square.Row).Owner == 2) {
    view_.SetFieldEnabled(true);
    return false;
  }
  SinglePlayTurn(square.Column, square.Row);
  return true;
}

// The one path

TurnMoves GameController::PlayTurn(Player mover, std::optional<Square> given, int moves) {
  TurnMoves turn;
  if (!given && !HasOpenSquare(state_.Field, mover)) return turn;
  CountMove(state_, mover);
  for (int i = 0; i < moves; ++i) {
    const std::optional<Square> square = given ? given : ChooseLevelMove(state_, mover, computer_, moves - i);
    if (!square) break;
    PlayMove(state_, *square, mover);
    turn.moves[turn.count++] = *square;
    if (given && state_.NetworkGame && mover == state_.LocalPlayer && peer_) {
      peer_->SendMove(square->Column, square->Row);
    }
    if (given) break;
  }
  ScoreTurn(state_, mover);
  return turn;
}

TurnMoves GameController::ComputerTurn() {
  return PlayTurn(2, std::nullopt, GameRules(UnscrambleByte(state_.GameNumber)).computerMoves);
}

// Single play

void GameController::ResetCounters() {
  state_.TotalMoves = 0;
  state_.MoveNumber = 0;
  for (int p = 1; p <= 2; ++p) {
    state_.ChipTotal[p] = 1;
    state_.CellTotal[p] = 1;
    state_.Score[p] = 0;
  }
}

void GameController::StartSingle() {
  ResetCounters();
  state_.VsComputer = 1;
  state_.NetworkGame = 0;
  SetPlayerNames("Игрок", "Компьютер");
  state_.GameNumber = ScrambleByte(0);
  state_.Continues = 0;
  NextTournamentGame();
  view_.SetFieldEnabled(true);
}

void GameController::NextTournamentGame() {
  state_.GameActive = 1;
  AddToScrambled(state_.GameNumber, 1);
  state_.MoveNumber = 0;
  state_.Field.Clear();
  for (int p = 1; p <= 2; ++p) state_.ChipTotal[p] = state_.CellTotal[p] = 1;
  const std::uint8_t game = UnscrambleByte(state_.GameNumber);
  PutStartingChips(state_.Field, game);
  if (state_.display) state_.display->RefreshAll();
  view_.TournamentGameStarted(game);
}

void GameController::SinglePlayTurn(int column, int row) {
  PlayTurn(1, Square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
  if (state_.ChipTotal[2] == 0) {
    state_.GameActive = 0;
    dialogs_.ShowMessage(kGameWonMessage);
    if (UnscrambleByte(state_.GameNumber) == 7) {
      OfferHiscore(kGameWon);
      dialogs_.ShowMessage(kTournamentWonMessage);
      return;
    }
    state_.Continues = static_cast<std::uint8_t>(((state_.Continues >> 4) + 1) << 4);
    view_.SetFieldEnabled(true);
    NextTournamentGame();
    return;
  }

  const TurnMoves turn = ComputerTurn();
  for (int i = 0; i < turn.count; ++i) view_.ComputerMoved(turn.moves[i]);
  if (state_.ChipTotal[1] != 0) {
    if (state_.display) state_.display->ShowCurrentPlayer(1);
    view_.SetFieldEnabled(true);
    return;
  }

  if (state_.Continues != 0) {
    state_.Continues = static_cast<std::uint8_t>(((state_.Continues >> 4) - 1) << 4);
    AddToScrambled(state_.GameNumber, 255);
    dialogs_.ShowMessage(kReplayMessage);
    NextTournamentGame();
    view_.SetFieldEnabled(true);
    return;
  }
  state_.GameActive = 0;
  dialogs_.ShowMessage(kTournamentLostMessage);
  OfferHiscore(UnscrambleByte(state_.GameNumber));
  view_.SetFieldEnabled(true);
}

void GameController::OfferHiscore(std::uint8_t game) {
  const std::int32_t points = static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.Score[1]) -
                                                        static_cast<std::uint32_t>(state_.Score[2]));
  const AddHiscoreResult added = records_.table.AddHiscore(records_.window, points, state_.TotalMoves, game);
  view_.HiscoreOffered(points, state_.TotalMoves, game, added.rank, !added.unsaved);
  // The entry stays in the table for the rest of the run; the player is told
  // it could not be kept.
  if (added.unsaved) dialogs_.ShowMessage(SaveFailureMessage(added.unsaved->cause));
}

// The demo

void GameController::N13Click() {
  if (Busy() || !ConfirmAbort()) return;
  state_.DemoRunning = 1;
  demoStopAsked_ = false;
  view_.ScheduleDemo();
}

void GameController::StopDemo() {
  if (state_.DemoRunning) demoStopAsked_ = true;
}

void GameController::PlayDemo() {
  if (!state_.DemoRunning || activity_ == Activity::DemoRunning) return;
  SetActivity(Activity::DemoRunning);
  ResetCounters();
  SetPlayerNames("Комп 1", "Комп 2");
  state_.GameNumber = ScrambleByte(0);
  state_.Continues = 0;
  NextTournamentGame();
  state_.CurrentPlayer = 1;
  view_.SetFieldEnabled(true);  // a click on the field stops the demo, even after a game that ended
  while (!demoStopAsked_) {
    if (state_.display) state_.display->Delay(kDemoPauseMs);
    const Player mover = state_.CurrentPlayer;
    if (PlayTurn(mover, std::nullopt).count == 0) break;
    const Player opponent = Opponent(mover);
    if (state_.ChipTotal[opponent] == 0) break;
    state_.CurrentPlayer = opponent;
    if (state_.display) state_.display->ShowCurrentPlayer(opponent);
  }
  EndDemo();
}

void GameController::EndDemo() {
  state_.GameActive = 0;
  state_.DemoRunning = 0;
  demoStopAsked_ = false;
  if (activity_ == Activity::DemoRunning) SetActivity(Activity::Idle);
}

// Two players

TwoPlayerOutcome GameController::TwoPlayerMove(int column, int row) {
  const Player mover = state_.CurrentPlayer;
  const Player owner = state_.Field.at(column, row).Owner;
  if (owner != 0 && owner != mover) return TwoPlayerOutcome::Ignored;
  view_.SetFieldEnabled(false);
  PlayTurn(mover, Square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
  return HandOver(mover);
}

TwoPlayerOutcome GameController::HandOver(Player mover) {
  const Player opponent = Opponent(mover);
  if (state_.ChipTotal[opponent] == 0) {
    state_.GameActive = 0;
    if (state_.display) state_.display->AnnounceWinner(mover);
    return TwoPlayerOutcome::GameWon;
  }
  view_.SetFieldEnabled(true);
  state_.CurrentPlayer = opponent;
  if (state_.display) state_.display->ShowCurrentPlayer(opponent);
  return TwoPlayerOutcome::TurnPassed;
}

void GameController::StartDowble() {
  CheckMode(PlayMode::TwoPlayers);
  std::string first, second;
  if (!dialogs_.AskTwoPlayerNames(first, second)) return;
  SetPlayerNames(std::move(first), std::move(second));
  StartTwoPlayerGame(false);
}

void GameController::StartTwoPlayerGame(bool network) {
  ResetCounters();
  state_.VsComputer = 0;
  state_.NetworkGame = network;
  state_.GameNumber = ScrambleByte(1);
  state_.Continues = 0;
  state_.CurrentPlayer = 1;
  state_.GameActive = 1;
  PutStartingChips(state_.Field, 1);  // the corners, as every game of two people starts
  if (state_.display) state_.display->RefreshAll();
  view_.SetFieldEnabled(true);
}

// Network play

void GameController::StartNetworkGame() {
  CheckMode(PlayMode::Network);
  if (!OpenNetworkSession()) return;
  if (peer_->HostFlag() && !dialogs_.WaitForSecondPlayer()) return;  // the session stays open; no game
  BeginNetworkGame();
}

bool GameController::OpenNetworkSession() {
  if (!peer_) return false;
  const SessionOpening opening = peer_->OpenSession();
  if (opening.outcome == SessionOpening::Outcome::Failed) dialogs_.ShowError(opening.message);
  return opening.outcome == SessionOpening::Outcome::Opened;
}

void GameController::BeginNetworkGame() {
  if (peer_->HostFlag()) {
    SetPlayerNames(peer_->PlayerName(0), names_[1]);
    state_.LocalPlayer = 1;
  } else {
    state_.LocalPlayer = 2;  // the names came with the local player's arrival
  }
  StartTwoPlayerGame(true);
}

void GameController::DXPlay1AddPlayer(const std::string& name, bool remote) {
  if (!peer_) return;
  if (!peer_->HostFlag()) {
    SetPlayerNames(peer_->PlayerName(1), peer_->PlayerName(0));
  } else if (remote) {
    SetPlayerNames(names_[0], name);
    dialogs_.EndWaiting();
  }
}

void GameController::DXPlay1DeletePlayer(const std::string& name) {
  // Only a network game ends: the session outlives its game, and a game of
  // another mode played meanwhile goes on.
  if (!state_.GameActive || !state_.NetworkGame) return;
  state_.GameActive = 0;
  dialogs_.ShowPlayerLeft(name);
}

void GameController::DXPlay1Message(int column, int row) {
  // A move being shown is never interrupted by another: a block arriving
  // meanwhile was sent out of turn.
  if (activity_ != Activity::Idle) return;
  if (!state_.NetworkGame || !state_.GameActive || state_.CurrentPlayer == state_.LocalPlayer) return;
  if (!OnField(column, row)) return;
  const Player owner = state_.Field.at(column, row).Owner;
  if (owner != 0 && owner != state_.CurrentPlayer) return;
  const MoveShown shown(*this);
  const Player mover = state_.CurrentPlayer;
  PlayTurn(mover, Square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
  HandOver(mover);
}

// Commands

bool GameController::ConfirmAbort() {
  StopDemo();
  if (state_.DemoRunning) return false;
  const std::uint8_t game = UnscrambleByte(state_.GameNumber);
  const bool tournamentUntouched = state_.VsComputer && game <= 1 && state_.TotalMoves == 0;
  if (tournamentUntouched || !state_.GameActive) return true;
  if (!dialogs_.AskYesNo(kWarningCaption, kAbortQuestion)) return false;
  if (state_.VsComputer && game > 1) OfferHiscore(game);
  if (peer_ && peer_->SessionOpen()) peer_->CloseSession();
  return true;
}

void GameController::N3Click() {
  if (Busy() || !ConfirmAbort()) return;
  switch (checkedMode_) {
    case PlayMode::Single:
      StartSingle();
      break;
    case PlayMode::TwoPlayers:
      StartDowble();
      break;
    case PlayMode::Network:
      StartNetworkGame();
      break;
  }
}

void GameController::N8Click() {
  view_.ShowModeMarks(checkedMode_);  // a menu may have ticked the item itself; the game moves the marks
  if (Busy() || !ConfirmAbort()) return;
  CheckMode(PlayMode::Single);
  StartSingle();
}

void GameController::N9Click() {
  view_.ShowModeMarks(checkedMode_);  // a menu may have ticked the item itself; the game moves the marks
  if (Busy() || !ConfirmAbort()) return;
  StartDowble();
}

bool GameController::MayEnd() {
  if (state_.DemoRunning) {
    // The demo stops at the end of its move; the program ends without a
    // question.
    StopDemo();
  } else if (activity_ == Activity::ShowingMove) {
    exitWaiting_ = true;
    return false;
  } else if (!ConfirmAbort()) {
    return false;
  }
  SetActivity(Activity::Closing);
  return true;
}

void GameController::N10Click() {
  view_.ShowModeMarks(checkedMode_);  // a menu may have ticked the item itself; the game moves the marks
  if (Busy() || !ConfirmAbort()) return;
  StartNetworkGame();
}

void GameController::N5Click() {
  if (activity_ != Activity::Closing && MayEnd()) view_.EndProgram();
}

bool GameController::FormCloseQuery() { return activity_ == Activity::Closing || MayEnd(); }

}  // namespace bramblox
