/*
 * Drives the game as a state machine: phase_ holds what the game is doing, next_ and shown_ what
 * follows the turn being shown, question_ and then_ what waits for an answer. A move changes
 * state_ at once through PlayTurn; Show then hands it to the view, and Settle runs the mode's
 * follow-up when it has been shown and no question is open. Start commands pass through
 * ConfirmAbort, which may put a question first, and Resume carries on with the answer. The demo
 * stays in its own phase and loops in DemoMove.
 */
#include "core/game/game_controller.h"

#include <utility>

#include "core/computer/look_ahead.h"
#include "core/game/records_offer.h"
#include "core/rules/legal_squares.h"
#include "core/rules/scoring.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

GameController::GameController(GameView& view, GameDialogs& dialogs, Records records)
    : view_(view), dialogs_(dialogs), records_(records), mode_(MakeMode(GameKind::None)), demo_(MakeDemoMode()) {}

// Reads phase_ and not CurrentPhase, so a question lying over a running game does not make it look
// ended.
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

// Wider than what ClickSquare plays: in the peer's turn the field is enabled although a click is
// refused, and in the demo a click only stops it.
bool GameController::FieldEnabled() const {
  if (question_) return false;
  return (phase_ == Phase::PersonToMove && !LookingOnly()) || phase_ == Phase::PeerToMove || phase_ == Phase::Demo;
}

void GameController::SetPhase(Phase phase) {
  // Assigned before the view is called, because ShowControls has the view ask this object what the
  // phase allows.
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
  // Must be set before the phase: in ShowingMove, GameActive depends on next_, and SetPhase calls
  // the view at once.
  next_ = next;
  SetPhase(Phase::ShowingMove);
  // A turn without moves is never handed to the view and counts as shown, so what follows it runs
  // in this call. When ShowTurn returns true, shown_ stays false until AnimationEnded or
  // FinishShowing sets it.
  shown_ = turn.moves.empty() || !view_.ShowTurn(turn);
  Settle();
}

void GameController::ShowComputerTurn(const TurnRecord& turn) {
  for (const MoveRecord& move : turn.moves) view_.ComputerMoved(move.square);
  Show(turn, Next::ComputersTurn);
}

void GameController::AnimationEnded() {
  // In other phases nothing is being shown, so a late call changes nothing.
  if (phase_ != Phase::ShowingMove && phase_ != Phase::Demo) return;
  shown_ = true;
  Settle();
}

void GameController::FinishShowing() {
  // Loops because what follows one turn may show another that takes time too, as a step forward
  // does. It stops when a question opens or the phase is no longer ShowingMove.
  while (!question_ && phase_ == Phase::ShowingMove && next_ != Next::Nothing && !shown_) {
    view_.FinishShowing();
    shown_ = true;
    Settle();
  }
}

void GameController::Settle() {
  // What follows a turn shown beneath an open question waits for its answer.
  while (!question_ && shown_ && next_ != Next::Nothing) {
    // Both fields are cleared before Follow runs, since Follow may call Show, which sets them for
    // the next turn and enters Settle again. Clearing them afterwards would lose that turn's
    // follow-up or run this one twice.
    shown_ = false;
    Follow(std::exchange(next_, Next::Nothing));
  }
}

void GameController::Follow(Next next) {
  switch (next) {
    case Next::Nothing:
      break;
    case Next::PersonsTurn:
      Mode().TurnShown(*this, false);
      break;
    case Next::ComputersTurn:
      Mode().TurnShown(*this, true);
      break;
    case Next::GameEnds:
      SetPhase(Phase::GameOver);
      break;
    case Next::StepGoesOn:
      StepGoesOn();
      break;
  }
}

// When the command has to wait for a notice, true only means that it was accepted; what it returns
// later is dropped.
bool GameController::WhenIdle(const std::function<bool()>& command) {
  if (question_) return false;
  FinishShowing();
  if (!question_) return command();
  // The turn finished led to a notice: the command follows its answer.
  WhenAnswered([this, command] { WhenIdle(command); });
  return true;
}

// Questions

void GameController::Put(Question question, Then then) {
  // The question and its continuation are stored before the view hears of them, since a front end
  // may answer inside Ask. Ask stays last: when it returns, question_ may already be empty or hold
  // the next question.
  question_ = std::move(question);
  then_ = std::move(then);
  view_.ShowControls();
  view_.Ask(*question_);
}

void GameController::Tell(GameMessage message, std::function<void()> then) {
  Put(MessageNotice{message}, [then = std::move(then)](const Reply&) {
    if (then) then();
  });
}

// Needs an open question, because the continuation taken from then_ is called without a check. The
// old continuation runs first, and the command is hung on again for as long as each answer leads
// to another question.
void GameController::WhenAnswered(std::function<void()> command) {
  Then then = std::move(then_);
  then_ = [this, then = std::move(then), command = std::move(command)](const Reply& reply) {
    then(reply);
    // The answer may have led to the next question: the command waits on.
    if (question_) {
      WhenAnswered(command);
    } else {
      command();
    }
  };
}

bool GameController::Resume(const Reply& reply) {
  if (!question_) return false;
  // Question and continuation are taken out before the continuation runs, since it may put the
  // next question and so refill both. Running it from a local also keeps it alive while then_ is
  // overwritten.
  question_.reset();
  const Then then = std::exchange(then_, nullptr);
  view_.ShowControls();
  then(reply);
  // A turn whose showing ended beneath the question was held back by Settle; it goes on here,
  // unless a new question is open.
  Settle();
  return true;
}

bool GameController::Answer(bool yes) {
  // A dialog's OK carries what was typed: its own verb.
  if (yes && question_ &&
      (std::holds_alternative<TwoPlayerNamesQuestion>(*question_) ||
       std::holds_alternative<RecordHolderQuestion>(*question_))) {
    return false;
  }
  // A cancelled dialog comes this way as well, with yes false and both texts empty.
  return Resume({yes, {}});
}

bool GameController::AnswerNames(std::string first, std::string second) {
  if (!question_ || !std::holds_alternative<TwoPlayerNamesQuestion>(*question_)) return false;
  return Resume({true, {std::move(first), std::move(second)}});
}

bool GameController::AnswerRecordName(std::string name) {
  if (!question_ || !std::holds_alternative<RecordHolderQuestion>(*question_)) return false;
  return Resume({true, {std::move(name), {}}});
}

// Clicks

bool GameController::ClickSquare(Square square) {
  if (phase_ == Phase::Demo) {
    StopDemo();
    return false;
  }
  if (!PersonMayPlay(square)) return false;
  // The rest of a game looked at from an earlier step is not dropped
  // unasked; one step taken back and played otherwise is plain undo.
  const std::size_t dropped = StepsDropped(square);
  if (dropped > 1) {
    Put(DropRestQuestion{dropped}, [this, square](const Reply& reply) {
      if (!reply.yes) return;
      Mode().Clicked();
      PlayPersonMove(square);
    });
    return true;
  }
  Mode().Clicked();
  return PlayPersonMove(square);
}

bool GameController::PersonMayPlay(Square square) const {
  if (question_ || phase_ != Phase::PersonToMove || LookingOnly()) return false;
  const Player mover = Mode().SeatToMove(state_);
  // The border is closed to player 1's seat alone (a person in the
  // tournament's games 3 to 5, and in a free game of theirs).
  if (mover == 1 && BorderForbidden(state_.Progress.Game(), square.Column, square.Row)) return false;
  const Player owner = state_.Position.Field.at(square.Column, square.Row).Owner;
  // Owner 0 is a free square. The move count is asked here as well because PlayMoves returns an
  // empty turn once it is reached, and the click would pass for a move.
  return (owner == 0 || owner == mover) && !MovesCountedToTheEnd(state_, mover);
}

std::size_t GameController::StepsDropped(Square square) const {
  // Steps ahead count only while the history still matches the position; otherwise there is no
  // rest of the line to lose.
  if (!history_.Follows(state_) || !history_.CanRedo()) return 0;
  const HistoryTurn& next = history_.RedoLine().front();
  // The line's own next move goes on along it.
  if (!next.byComputer && next.mover == state_.Position.CurrentPlayer && next.squares[0] == square) return 0;
  const StepCount count = ShownStep();
  // With 7 steps kept and 4 shown, 3 would be dropped and ClickSquare asks; with 6 shown it is 1,
  // and the move is played unasked.
  return count.total - count.shown;
}

bool GameController::PlayPersonMove(Square square) {
  // Checked again although ClickSquare did so, because the question about dropping the rest may
  // have stood open in between.
  if (!PersonMayPlay(square)) return false;
  Show(PlayTurn(Mode().SeatToMove(state_), square), Next::PersonsTurn);
  return true;
}

// The one path

TurnRecord GameController::PlayTurn(Player mover, std::optional<Square> given, int moves) {
  if (given) {
    // A given square is always a turn of one move, whatever moves says.
    const TurnRecord turn = PlayMoves(
        mover, false, {}, 1, [&](int) { return given; }, nullptr);
    if (NetworkGame() && mover == state_.LocalPlayer && peer_) peer_->SendMove(given->Column, given->Row);
    return turn;
  }
  const BorderSeat border = computer_.seats == SeatRules::Tournament ? BorderSeat::ClosedToPlayer1 : BorderSeat::Open;
  // Asked before PlayMoves, so that a seat with no square leaves the move count and the history
  // untouched.
  if (!HasLegalSquare(state_.Position.Field, state_.Progress.Game(), mover, border))
    return TurnRecord{mover, false, {}};
  return PlayMoves(
      mover, true, computer_, moves, [&](int left) { return ChooseLevelMove(state_, mover, computer_, left); },
      nullptr);
}

TurnRecord GameController::PlayMoves(Player mover, bool byComputer, ComputerPlayer chooser, int moves,
                                     const std::function<std::optional<Square>(int)>& choose,
                                     const std::mt19937* diceAfter) {
  TurnRecord turn;
  turn.mover = mover;
  // Returns before the history and the move count are touched, so a refused turn changes nothing.
  if (MovesCountedToTheEnd(state_, mover)) return turn;
  const bool kept = Mode().KeepsHistory();
  // Comes before CountMove, so that the history sees the state from before the turn, its move
  // count included.
  if (kept) history_.BeginTurn(state_, byComputer);
  CountMove(state_, mover);
  for (int i = 0; i < moves; ++i) {
    // Given the moves left: for a double move 2, then 1. The second choice is made on the board as
    // the first move left it.
    const std::optional<Square> square = choose(moves - i);
    if (!square) break;
    turn.moves.push_back(PlayMove(state_, *square, mover));
  }
  // Set before EndTurn, which is handed the state with the dice as the turn leaves them.
  if (diceAfter) state_.Random = *diceAfter;
  // Outside the loop: a double move is scored once, as one turn.
  AddMoveScore(state_.Position, mover);
  if (kept && !turn.moves.empty()) {
    HistoryTurn input{mover, byComputer, Mode().StepStarts(history_.Played(), byComputer),
                      static_cast<std::uint8_t>(turn.moves.size())};
    for (std::size_t i = 0; i < turn.moves.size(); ++i) input.squares[i] = turn.moves[i].square;
    // Level 0 plays alike in any seats but player 1's, kept off a closed border.
    const bool seatsMatter = chooser.level != 0 || (mover == 1 && chooser.seats == SeatRules::Tournament);
    // Recorded only where it matters: level 0 as player 2 is left at the default, while level 0 as
    // player 1 with tournament seats is written, as is any other level.
    if (byComputer && seatsMatter) input.computer = chooser;
    history_.EndTurn(input, state_);
  }
  return turn;
}

TurnRecord GameController::ComputerTurn() {
  return PlayTurn(2, std::nullopt, GameRules(state_.Progress.Game()).computerMoves);
}

// Single play

void GameController::ResetCounters() {
  state_.TotalMoves = 0;
  state_.Position.MoveNumber = 0;
  for (int p = 1; p <= 2; ++p) {
    state_.Position.ChipTotal[p] = 1;
    state_.Position.CellTotal[p] = 1;
    state_.Position.Score[p] = 0;
  }
}

void GameController::StartTournament() {
  tournamentOpened_ = false;
  ResetCounters();
  mode_ = MakeMode(GameKind::Tournament);
  SetPlayerNames({NameRole::Person, {}}, {NameRole::Computer, {}});
  // Game 0, because NextTournamentGame advances the number before it sets up the board.
  state_.Progress.SetGame(0);
  state_.Progress.SetContinues(0);
  NextTournamentGame();
}

void GameController::StartSingle() {
  CheckMode(PlayMode::Single);
  StartTournament();
}

// TotalMoves and Score are left alone, so both run on from game to game; ResetCounters clears them
// when a tournament starts.
void GameController::NextTournamentGame() {
  state_.Progress.NextGame();
  state_.Position.MoveNumber = 0;
  state_.Position.Field.Clear();
  for (int p = 1; p <= 2; ++p) state_.Position.ChipTotal[p] = state_.Position.CellTotal[p] = 1;
  const std::uint8_t game = state_.Progress.Game();
  PutStartingChips(state_.Position.Field, game);
  // Must follow the game number, the counters and the chips, since this state is the one the
  // history starts from.
  history_.Start(state_);
  SetPhase(Phase::PersonToMove);
  view_.ShowPosition();
  view_.TournamentGameStarted(game);
}

// Every path ends in then, at once or after the last answer, so the caller puts whatever must come
// after the offer there.
void GameController::OfferHiscore(std::uint8_t game, std::function<void()> then) {
  if (tournamentOpened_) {
    then();
    return;
  }
  // Subtracted as unsigned, because signed overflow would be undefined. Scores of 120 and 150 wrap
  // to 4294967266, which converts back to -30.
  const std::int32_t points = static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.Position.Score[1]) -
                                                        static_cast<std::uint32_t>(state_.Position.Score[2]));
  const std::uint16_t moves = state_.TotalMoves;
  const int rank = RankOffered(records_, points, moves, game);
  if (rank == 0) {
    // Rank 0 means no place in the table. Nothing had to be written, so saved is reported as true.
    view_.HiscoreOffered(points, moves, game, 0, true);
    then();
    return;
  }
  Put(RecordHolderQuestion{points, moves, game, rank},
      [this, points, moves, game, then = std::move(then)](const Reply& reply) {
        const AddHiscoreResult added =
            EnterResult(records_, points, moves, game, reply.yes ? std::optional(reply.texts[0]) : std::nullopt);
        view_.HiscoreOffered(points, moves, game, added.rank, !added.unsaved);
        // The entry stays in the table for the rest of the run; the player
        // is told it could not be kept.
        if (added.unsaved) {
          // The game goes on only after this notice is answered, so the next step does not start
          // beneath it.
          Put(UnsavedRecordsNotice{*added.unsaved}, [then](const Reply&) { then(); });
          return;
        }
        then();
      });
}

// The demo

void GameController::StartDemo() {
  if (!StartCommandsEnabled()) return;
  ConfirmAbort([this] { BeginDemo(); });
}

void GameController::BeginDemo() {
  demoStopAsked_ = false;
  ResetCounters();
  SetPlayerNames({NameRole::FirstComputer, {}}, {NameRole::SecondComputer, {}});
  state_.Progress.SetGame(0);
  state_.Progress.SetContinues(0);
  NextTournamentGame();
  // NextTournamentGame has just started the history and set PersonToMove; the demo undoes both.
  // The phase must be Demo before DemoMove, since Mode() picks the demo's mode by it.
  history_.Clear();
  state_.Position.CurrentPlayer = 1;
  SetPhase(Phase::Demo);  // a click on the field stops it
  DemoMove();
}

void GameController::StopDemo() {
  // Only a request: the phase stays Demo until DemoMove next looks at the flag.
  if (phase_ == Phase::Demo) demoStopAsked_ = true;
}

void GameController::DemoMove() {
  // Moves shown at once follow one another in this loop, not in calls
  // within calls: a demo runs to thousands of moves.
  for (;;) {
    if (demoStopAsked_) {
      EndDemo();
      return;
    }
    TurnRecord turn = PlayTurn(state_.Position.CurrentPlayer, std::nullopt);
    if (turn.moves.empty()) {
      EndDemo();
      return;
    }
    turn.demo = true;
    // Set before ShowTurn so that AnimationEnded finds what to go on with. The phase remains Demo,
    // not ShowingMove, so FinishShowing leaves these turns alone.
    next_ = Next::ComputersTurn;
    shown_ = false;
    if (view_.ShowTurn(turn)) return;  // AnimationEnded goes on
    // The turn was shown at once and the loop goes on itself; left set, next_ could make Settle
    // pass the same turn again.
    next_ = Next::Nothing;
    if (!PassDemoTurn()) return;
  }
}

bool GameController::PassDemoTurn() {
  const Player opponent = Opponent(state_.Position.CurrentPlayer);
  if (state_.Position.ChipTotal[opponent] == 0) {
    EndDemo();
    return false;
  }
  state_.Position.CurrentPlayer = opponent;
  view_.ShowCurrentPlayer(opponent);
  return true;
}

void GameController::DemoGoesOn() {
  if (PassDemoTurn()) DemoMove();
}

void GameController::EndDemo() {
  demoStopAsked_ = false;
  next_ = Next::Nothing;
  SetPhase(Phase::NoGame);
}

// Two players

void GameController::HandOver(Player mover) {
  const Player opponent = Opponent(mover);
  if (state_.Position.ChipTotal[opponent] == 0) {
    SetPhase(Phase::GameOver);
    Put(WinnerNotice{mover, Name(mover)}, [](const Reply&) {});
    return;
  }
  state_.Position.CurrentPlayer = opponent;
  view_.ShowCurrentPlayer(opponent);
  const bool peersTurn = mode_->PeersTurn(state_, opponent);
  SetPhase(peersTurn ? Phase::PeerToMove : Phase::PersonToMove);
  // The waiting move is taken out either way: played if the turn is now the peer's, dropped if
  // not. The phase is set first because PeerMoved plays only a move that is in turn.
  if (const std::optional<Square> waiting = std::exchange(peerMoveWaiting_, std::nullopt); waiting && peersTurn) {
    PeerMoved(waiting->Column, waiting->Row);
  }
}

void GameController::StartTwoPlayers() {
  // Stays checked even when the names are cancelled, so New game then asks for them again.
  CheckMode(PlayMode::TwoPlayers);
  Put(TwoPlayerNamesQuestion{}, [this](const Reply& reply) {
    if (!reply.yes) {
      ThinkAgainIfGivenUp();
      return;
    }
    SetPlayerNames({NameRole::Typed, reply.texts[0]}, {NameRole::Typed, reply.texts[1]});
    StartTwoPlayerGame(GameKind::TwoPlayers);
  });
}

void GameController::StartTwoPlayerGame(GameKind kind) {
  ResetCounters();
  mode_ = MakeMode(kind);
  state_.Progress.SetGame(1);
  state_.Progress.SetContinues(0);
  state_.Position.CurrentPlayer = 1;
  PutStartingChips(state_.Position.Field, 1);  // the corners, as every game of two people starts
  history_.Start(state_);
  const bool peersTurn = mode_->PeersTurn(state_, 1);
  SetPhase(peersTurn ? Phase::PeerToMove : Phase::PersonToMove);
  view_.ShowPosition();
  // The host's first move, come while the session was still being opened.
  if (const std::optional<Square> waiting = std::exchange(peerMoveWaiting_, std::nullopt); waiting && peersTurn) {
    PeerMoved(waiting->Column, waiting->Row);
  }
}

// Commands

bool GameController::TournamentToKeep() const {
  const bool untouched = state_.Progress.Game() <= 1 && state_.TotalMoves == 0;
  return Mode().ResultCounts() && !tournamentOpened_ && !untouched && GameActive();
}

bool GameController::ConfirmAbort(std::function<void()> command, bool ending) {
  StopDemo();
  // StopDemo has only set its flag, so a command given during the demo does no more than stop it
  // and has to be given again.
  if (phase_ == Phase::Demo) return false;
  const bool counts = Mode().ResultCounts();
  // Only a tournament whose result counts can be untouched; other running games are asked about
  // even before their first move.
  const bool untouched = counts && state_.Progress.Game() <= 1 && state_.TotalMoves == 0;
  if (untouched || !GameActive()) {
    command();
    return true;
  }
  Put(GiveUpQuestion{ending && counts && !tournamentOpened_},
      [this, ending, command = std::move(command)](const Reply& reply) {
        if (reply.yes) {
          GiveUp(ending, command);
          return;
        }
        // The computer's answer that came meanwhile is played now.
        if (std::optional<ComputerChoice> waiting = std::exchange(choiceMeanwhile_, std::nullopt)) {
          ComputerChose(*waiting);
        }
      });
  return true;
}

void GameController::GiveUp(bool ending, const std::function<void()>& command) {
  // A tournament looked at before its end is given up where it stands.
  if (LookingOnly()) history_.RedoToEnd(state_);
  // Read after RedoToEnd, so that the game number and the scores offered are those of the end of
  // the line.
  const std::uint8_t game = state_.Progress.Game();
  const bool counts = Mode().ResultCounts();
  StopThinking();
  const bool kept = ending && counts && KeepTournament();
  // Holds its own copy of the command, since the high-score question may be answered long after
  // this call has returned.
  const auto closeAndRun = [this, command] {
    if (peer_ && peer_->SessionOpen()) peer_->CloseSession();
    command();
  };
  // A tournament given up in game 1 is not offered, nor is one the front end has kept, whose
  // result comes when it is resumed.
  if (counts && game > 1 && !kept) {
    OfferHiscore(game, closeAndRun);
    return;
  }
  closeAndRun();
}

void GameController::NewGame() {
  if (!StartCommandsEnabled()) return;
  ConfirmAbort([this] { Start(checkedMode_); });
}

void GameController::ChooseMode(PlayMode mode) {
  view_.ShowModeMarks(checkedMode_);  // a menu may have ticked the item itself; the game moves the marks
  if (!StartCommandsEnabled()) return;
  ConfirmAbort([this, mode] { Start(mode); });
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
  // An open question may be the names dialog, whose cancel asks the computer again itself.
  if (!question_) ThinkAgainIfGivenUp();
}

void GameController::ThinkAgainIfGivenUp() {
  // No game started (a dialog cancelled): the free game given up goes on.
  if (phase_ == Phase::ComputerThinking && thinkingStopped_) ThinkForComputer();
}

bool GameController::MayEnd() {
  if (phase_ == Phase::Closing) return true;
  if (question_) return false;
  if (phase_ == Phase::Demo) {
    // The demo stops where it is; the program ends without a question.
    demoStopAsked_ = false;
    next_ = Next::Nothing;
    SetPhase(Phase::Closing);
    return true;
  }
  FinishShowing();
  // A notice the turn led to is answered first, then the end is asked for again.
  const bool noticeFirst = question_.has_value();
  if (!noticeFirst) ConfirmAbort([this] { SetPhase(Phase::Closing); }, true);
  // Reached when nothing had to be asked, or when the front end answered Yes inside Ask.
  if (phase_ == Phase::Closing) return true;
  if (question_) {
    // Three ways on: a Yes to giving up has set Closing and the program ends; after a notice the
    // exit is asked for afresh; after a No the game simply goes on.
    WhenAnswered([this, noticeFirst] {
      if (phase_ == Phase::Closing) {
        view_.EndProgram();
      } else if (noticeFirst) {
        RequestExit();
      }
    });
  }
  return false;
}

void GameController::RequestExit() {
  // The phase is tested first because MayEnd is also true when already closing, and EndProgram
  // would be called again.
  if (phase_ != Phase::Closing && MayEnd()) view_.EndProgram();
}

bool GameController::MayClose() { return MayEnd(); }

}  // namespace bramblox
