#include "core/game/game_controller.h"

#include <utility>

#include "core/computer/look_ahead.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

GameController::GameController(GameView& view, GameDialogs& dialogs, Records records)
    : view_(view), dialogs_(dialogs), records_(records) {}

bool GameController::GameActive() const {
  switch (phase_) {
    case Phase::PersonToMove:
    case Phase::PeerToMove:
    case Phase::ComputerThinking:
    case Phase::Demo:
      return true;
    case Phase::ShowingMove:
      return next_ != Next::GameEnds;
    default:
      return false;
  }
}

bool GameController::FieldEnabled() const {
  return (phase_ == Phase::PersonToMove && !LookingOnly()) || phase_ == Phase::PeerToMove || phase_ == Phase::Demo;
}

void GameController::SetPhase(Phase phase) {
  phase_ = phase;
  view_.ShowControls();
}

void GameController::SetPlayerNames(PlayerName first, PlayerName second) {
  names_[0] = std::move(first);
  names_[1] = std::move(second);
  view_.ShowPlayerNames(names_[0], names_[1]);
}

void GameController::CheckMode(PlayMode mode) {
  checkedMode_ = mode;
  view_.ShowModeMarks(mode);
}

// Showing turns

void GameController::Show(const TurnRecord& turn, Next next) {
  next_ = next;
  if (phase_ != Phase::Demo) SetPhase(Phase::ShowingMove);
  shown_ = turn.moves.empty() || !view_.ShowTurn(turn);
  Advance();
}

void GameController::AnimationEnded() {
  if (phase_ != Phase::ShowingMove && phase_ != Phase::Demo) return;
  shown_ = true;
  Advance();
}

void GameController::Advance() {
  // A turn shown at once is followed here, not inside the call that showed
  // it, so that a demo of thousands of moves does not nest as deep.
  if (advancing_) return;
  advancing_ = true;
  while (shown_ && next_ != Next::Nothing) {
    shown_ = false;
    Follow(std::exchange(next_, Next::Nothing));
  }
  advancing_ = false;
  if (next_ == Next::Nothing && phase_ != Phase::ShowingMove && phase_ != Phase::Closing && exitAsked_) {
    exitAsked_ = false;
    RequestExit();
  }
}

void GameController::Follow(Next next) {
  switch (next) {
    case Next::Nothing:
      break;
    case Next::ComputerAnswers:
      PersonMoved();
      break;
    case Next::PersonAgain:
      ComputerMoved();
      break;
    case Next::HandOver:
      HandOver(state_.CurrentPlayer);
      break;
    case Next::DemoGoesOn:
      DemoGoesOn();
      break;
    case Next::GameEnds:
      SetPhase(Phase::GameOver);
      break;
    case Next::FreeGameGoesOn:
      FreeGameGoesOn();
      break;
    case Next::StepGoesOn:
      StepGoesOn();
      break;
  }
}

// Clicks

bool GameController::ClickSquare(Square square) {
  if (phase_ == Phase::Demo) {
    StopDemo();
    return false;
  }
  redoing_ = false;
  return PlayPersonMove(square);
}

bool GameController::PlayPersonMove(Square square) {
  if (phase_ != Phase::PersonToMove || LookingOnly()) return false;
  const Player mover = kind_ == GameKind::Tournament ? 1 : state_.CurrentPlayer;
  // The border is closed to player 1's seat alone (a person in the
  // tournament's games 3 to 5, and in a free game of theirs).
  if (mover == 1 && BorderForbidden(state_.Progress.Game(), square.Column, square.Row)) return false;
  const Player owner = state_.Field.at(square.Column, square.Row).Owner;
  if (owner != 0 && owner != mover) return false;
  const TurnRecord turn = PlayTurn(mover, square);
  switch (kind_) {
    case GameKind::Tournament:
      Show(turn, Next::ComputerAnswers);
      break;
    case GameKind::AgainstComputer:
      --personMovesLeft_;
      Show(turn, Next::FreeGameGoesOn);
      break;
    default:
      Show(turn, Next::HandOver);
      break;
  }
  return true;
}

// The one path

TurnRecord GameController::PlayTurn(Player mover, std::optional<Square> given, int moves) {
  if (given) {
    const TurnRecord turn = PlayMoves(
        mover, false, {}, 1, [&](int) { return given; }, nullptr);
    if (NetworkGame() && mover == state_.LocalPlayer && peer_) peer_->SendMove(given->Column, given->Row);
    return turn;
  }
  if (!HasOpenSquare(state_.Field, mover)) return TurnRecord{mover, false, {}};
  return PlayMoves(
      mover, true, computer_, moves, [&](int left) { return ChooseLevelMove(state_, mover, computer_, left); },
      nullptr);
}

TurnRecord GameController::PlayMoves(Player mover, bool byComputer, ComputerPlayer chooser, int moves,
                                     const std::function<std::optional<Square>(int)>& choose,
                                     const std::mt19937* diceAfter) {
  TurnRecord turn;
  turn.mover = mover;
  const bool kept = KeepsHistory();
  if (kept) history_.BeginTurn(state_, byComputer);
  CountMove(state_, mover);
  for (int i = 0; i < moves; ++i) {
    const std::optional<Square> square = choose(moves - i);
    if (!square) break;
    turn.moves.push_back(PlayMove(state_, *square, mover));
  }
  if (diceAfter) state_.Random = *diceAfter;
  ScoreTurn(state_, mover);
  if (kept && !turn.moves.empty()) {
    HistoryTurn input{mover, byComputer, StepStarts(byComputer), static_cast<std::uint8_t>(turn.moves.size())};
    for (std::size_t i = 0; i < turn.moves.size(); ++i) input.squares[i] = turn.moves[i].square;
    // Level 0 plays alike in any seats but player 1's, kept off a closed border.
    const bool seatsMatter = chooser.level != 0 || (mover == 1 && chooser.seats == SeatRules::Tournament);
    if (byComputer && seatsMatter) input.computer = chooser;
    history_.EndTurn(input, state_);
  }
  return turn;
}

bool GameController::StepStarts(bool byComputer) const {
  // Against the computer its answer is taken back with the person's turn,
  // and a person's double move is one turn: its second move follows the
  // person's first, any other follows the computer's answer.
  const bool againstComputer = kind_ == GameKind::Tournament || kind_ == GameKind::AgainstComputer;
  if (byComputer) return !againstComputer;
  if (kind_ != GameKind::AgainstComputer) return true;
  const std::span<const HistoryTurn> played = history_.Played();
  return played.empty() || played.back().byComputer;
}

TurnRecord GameController::ComputerTurn() {
  return PlayTurn(2, std::nullopt, GameRules(state_.Progress.Game()).computerMoves);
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

void GameController::StartTournament() {
  tournamentOpened_ = false;
  ResetCounters();
  kind_ = GameKind::Tournament;
  SetPlayerNames({NameRole::Person, {}}, {NameRole::Computer, {}});
  state_.Progress.SetGame(0);
  state_.Progress.SetContinues(0);
  NextTournamentGame();
}

void GameController::StartSingle() {
  CheckMode(PlayMode::Single);
  StartTournament();
}

void GameController::NextTournamentGame() {
  state_.Progress.NextGame();
  state_.MoveNumber = 0;
  state_.Field.Clear();
  for (int p = 1; p <= 2; ++p) state_.ChipTotal[p] = state_.CellTotal[p] = 1;
  const std::uint8_t game = state_.Progress.Game();
  PutStartingChips(state_.Field, game);
  history_.Start(state_);
  SetPhase(Phase::PersonToMove);
  view_.ShowPosition();
  view_.TournamentGameStarted(game);
}

void GameController::PersonMoved() {
  if (state_.ChipTotal[2] == 0) {
    SetPhase(Phase::GameOver);
    dialogs_.Tell(GameMessage::GameWon);
    if (state_.Progress.Game() == 7) {
      OfferHiscore(kGameWon);
      dialogs_.Tell(GameMessage::TournamentWon);
      return;
    }
    state_.Progress.EarnContinue();
    NextTournamentGame();
    return;
  }
  const TurnRecord turn = ComputerTurn();
  for (const MoveRecord& move : turn.moves) view_.ComputerMoved(move.square);
  Show(turn, Next::PersonAgain);
}

void GameController::ComputerMoved() {
  if (state_.ChipTotal[1] != 0) {
    view_.ShowCurrentPlayer(1);
    SetPhase(Phase::PersonToMove);
    return;
  }
  if (state_.Progress.Continues() != 0) {
    state_.Progress.UseContinue();
    state_.Progress.PreviousGame();
    SetPhase(Phase::GameOver);
    dialogs_.Tell(GameMessage::ReplayOffered);
    NextTournamentGame();
    return;
  }
  SetPhase(Phase::GameOver);
  dialogs_.Tell(GameMessage::TournamentLost);
  OfferHiscore(state_.Progress.Game());
}

void GameController::OfferHiscore(std::uint8_t game) {
  if (tournamentOpened_) return;
  const std::int32_t points = static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.Score[1]) -
                                                        static_cast<std::uint32_t>(state_.Score[2]));
  const AddHiscoreResult added = OfferResult(records_, points, state_.TotalMoves, game);
  view_.HiscoreOffered(points, state_.TotalMoves, game, added.rank, !added.unsaved);
  // The entry stays in the table for the rest of the run; the player is told
  // it could not be kept.
  if (added.unsaved) dialogs_.ReportUnsavedRecords(*added.unsaved);
}

// The demo

void GameController::StartDemo() {
  if (!StartCommandsEnabled() || !ConfirmAbort()) return;
  demoStopAsked_ = false;
  ResetCounters();
  SetPlayerNames({NameRole::FirstComputer, {}}, {NameRole::SecondComputer, {}});
  state_.Progress.SetGame(0);
  state_.Progress.SetContinues(0);
  NextTournamentGame();
  history_.Clear();
  state_.CurrentPlayer = 1;
  SetPhase(Phase::Demo);  // a click on the field stops it
  DemoMove();
}

void GameController::StopDemo() {
  if (phase_ == Phase::Demo) demoStopAsked_ = true;
}

void GameController::DemoMove() {
  if (demoStopAsked_) {
    EndDemo();
    return;
  }
  TurnRecord turn = PlayTurn(state_.CurrentPlayer, std::nullopt);
  if (turn.moves.empty()) {
    EndDemo();
    return;
  }
  turn.demo = true;
  Show(turn, Next::DemoGoesOn);
}

void GameController::DemoGoesOn() {
  const Player opponent = Opponent(state_.CurrentPlayer);
  if (state_.ChipTotal[opponent] == 0) {
    EndDemo();
    return;
  }
  state_.CurrentPlayer = opponent;
  view_.ShowCurrentPlayer(opponent);
  DemoMove();
}

void GameController::EndDemo() {
  demoStopAsked_ = false;
  next_ = Next::Nothing;
  SetPhase(Phase::NoGame);
}

// Two players

void GameController::HandOver(Player mover) {
  const Player opponent = Opponent(mover);
  if (state_.ChipTotal[opponent] == 0) {
    SetPhase(Phase::GameOver);
    dialogs_.AnnounceWinner(mover, Name(mover));
    return;
  }
  state_.CurrentPlayer = opponent;
  view_.ShowCurrentPlayer(opponent);
  const bool peersTurn = kind_ == GameKind::Network && opponent != state_.LocalPlayer;
  SetPhase(peersTurn ? Phase::PeerToMove : Phase::PersonToMove);
  if (const std::optional<Square> waiting = std::exchange(peerMoveWaiting_, std::nullopt); waiting && peersTurn) {
    PeerMoved(waiting->Column, waiting->Row);
  }
}

void GameController::StartTwoPlayers() {
  CheckMode(PlayMode::TwoPlayers);
  std::string first, second;
  if (!dialogs_.AskTwoPlayerNames(first, second)) return;
  SetPlayerNames({NameRole::Typed, std::move(first)}, {NameRole::Typed, std::move(second)});
  StartTwoPlayerGame(GameKind::TwoPlayers);
}

void GameController::StartTwoPlayerGame(GameKind kind) {
  ResetCounters();
  kind_ = kind;
  state_.Progress.SetGame(1);
  state_.Progress.SetContinues(0);
  state_.CurrentPlayer = 1;
  PutStartingChips(state_.Field, 1);  // the corners, as every game of two people starts
  history_.Start(state_);
  const bool peersTurn = kind == GameKind::Network && state_.LocalPlayer != 1;
  SetPhase(peersTurn ? Phase::PeerToMove : Phase::PersonToMove);
  view_.ShowPosition();
  // The host's first move, come while the session was still being opened.
  if (const std::optional<Square> waiting = std::exchange(peerMoveWaiting_, std::nullopt); waiting && peersTurn) {
    PeerMoved(waiting->Column, waiting->Row);
  }
}

// Commands

bool GameController::ConfirmAbort(bool ending) {
  StopDemo();
  if (phase_ == Phase::Demo) return false;
  const std::uint8_t game = state_.Progress.Game();
  const bool tournament = kind_ == GameKind::Tournament;
  const bool tournamentUntouched = tournament && game <= 1 && state_.TotalMoves == 0;
  if (tournamentUntouched || !GameActive()) return true;
  asking_ = true;
  const bool givenUp = dialogs_.ConfirmGiveUp();
  asking_ = false;
  if (!givenUp) {
    // The computer's answer that came meanwhile is played now.
    if (std::optional<ComputerChoice> waiting = std::exchange(choiceWaiting_, std::nullopt)) ComputerChose(*waiting);
    return false;
  }
  StopThinking();
  const bool kept = ending && tournament && KeepTournament();
  if (tournament && game > 1 && !kept) OfferHiscore(game);
  if (peer_ && peer_->SessionOpen()) peer_->CloseSession();
  return true;
}

void GameController::NewGame() {
  if (!StartCommandsEnabled() || !ConfirmAbort()) return;
  Start(checkedMode_);
}

void GameController::ChooseMode(PlayMode mode) {
  view_.ShowModeMarks(checkedMode_);  // a menu may have ticked the item itself; the game moves the marks
  if (!StartCommandsEnabled() || !ConfirmAbort()) return;
  Start(mode);
}

void GameController::Start(PlayMode mode) {
  switch (mode) {
    case PlayMode::Single:
      StartSingle();
      break;
    case PlayMode::TwoPlayers:
      StartTwoPlayers();
      break;
    case PlayMode::Network:
      StartNetworkGame();
      break;
    case PlayMode::AgainstComputer:
      StartFreeGame();
      break;
  }
  // No game started (a dialog cancelled): the free game given up goes on.
  if (phase_ == Phase::ComputerThinking && thinkingStopped_) ThinkForComputer();
}

bool GameController::MayEnd() {
  if (phase_ == Phase::Demo) {
    // The demo stops where it is; the program ends without a question.
    demoStopAsked_ = false;
    next_ = Next::Nothing;
  } else if (phase_ == Phase::ShowingMove) {
    exitAsked_ = true;
    return false;
  } else if (!ConfirmAbort(true)) {
    return false;
  }
  SetPhase(Phase::Closing);
  return true;
}

void GameController::RequestExit() {
  if (phase_ != Phase::Closing && MayEnd()) view_.EndProgram();
}

bool GameController::MayClose() { return phase_ == Phase::Closing || MayEnd(); }

}  // namespace bramblox
