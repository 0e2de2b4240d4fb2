// The game controller's games written down: the record of the game played,
// and a record opened by playing every turn of it again.

#include "core/game/game_controller.h"

#include <memory>
#include <utility>

#include "core/computer/look_ahead.h"
#include "core/game/moves.h"
#include "core/rules/legal_squares.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

namespace {

// The game's kinds as a record names them; a network game is not written.
struct KindAndMode {
  GameKind kind;
  RecordMode mode;
};
constexpr KindAndMode kRecordModes[] = {
    {GameKind::Tournament, RecordMode::Tournament},
    {GameKind::TwoPlayers, RecordMode::TwoPlayers},
    {GameKind::AgainstComputer, RecordMode::AgainstComputer},
    {GameKind::None, RecordMode::Free},
};

GameKind KindOf(RecordMode mode) {
  for (const KindAndMode& m : kRecordModes) {
    if (m.mode == mode) return m.kind;
  }
  return GameKind::None;
}

RecordMode ModeOf(GameKind kind) {
  for (const KindAndMode& m : kRecordModes) {
    if (m.kind == kind) return m.mode;
  }
  return RecordMode::Free;
}

int ChipsOnBoard(const TField& field) {
  int chips = 0;
  for (const TCell& cell : field.Cells) chips += cell.Chips;
  return chips;
}

}  // namespace

std::optional<RecordFault> GameController::WriteDownRefusal() const {
  if (!HistoryIdle()) return RecordFault::Busy;
  const GameState& start = history_.StartState();
  if (const std::optional<RecordFault> refusal = Mode().WriteDownRefusal(start)) return refusal;
  if (!history_.Follows(state_)) return RecordFault::SetUpByHand;
  const std::uint8_t rules = start.Progress.Game();
  if (rules < 1 || rules > 7) return RecordFault::SetUpByHand;
  TField startingChips{};
  PutStartingChips(startingChips, rules);
  const bool fromTheStart = start.Field == startingChips && start.MoveNumber == 0 && start.ChipTotal[1] == 1 &&
                            start.ChipTotal[2] == 1 && start.CellTotal[1] == 1 && start.CellTotal[2] == 1;
  if (!fromTheStart) return RecordFault::SetUpByHand;
  return std::nullopt;
}

std::optional<RecordFault> GameController::WriteDown(GameRecord& record, std::string date) const {
  if (const std::optional<RecordFault> refusal = WriteDownRefusal()) return refusal;
  const GameState& start = history_.StartState();
  const std::uint8_t rules = start.Progress.Game();
  record.rules = rules;
  record.mode = ModeOf(mode_->Kind());
  record.level = 0;
  Mode().WriteDown(*this, record);
  record.names[0] = names_[0];
  record.names[1] = names_[1];
  record.date = std::move(date);
  record.continues = start.Progress.Continues();
  record.totalMoves = start.TotalMoves;
  record.score[0] = start.Score[1];
  record.score[1] = start.Score[2];
  record.toMove = start.CurrentPlayer;
  record.dice = start.Random;
  const std::span<const HistoryTurn> played = history_.Played();
  record.turns.assign(played.begin(), played.end());
  // A game only looked at stands at its end, not at the step shown.
  if (LookingOnly()) record.turns.insert(record.turns.end(), history_.RedoLine().begin(), history_.RedoLine().end());
  return std::nullopt;
}

std::optional<RecordFault> GameController::PlayThrough(const GameRecord& record, OpenedGame& opened,
                                                       const ReplayProgress& progress) {
  const FreeGameSetup freeGame = freeGame_;
  OpenedGame before{state_, std::move(history_), std::move(mode_), freeGame, {}};
  mode_ = MakeMode(KindOf(record.mode));
  // Played in the record's mode, also while the demo (which keeps no turns) runs.
  const Phase phase = std::exchange(phase_, Phase::NoGame);
  const std::optional<RecordFault> fault = Replay(record, progress);
  phase_ = phase;
  if (!fault) {
    opened = {std::move(state_), std::move(history_), std::move(mode_), std::nullopt, {}};
    if (record.mode == RecordMode::AgainstComputer) opened.freeGame = freeGame_;
    opened.names[0] = record.names[0];
    opened.names[1] = record.names[1];
  }
  state_ = std::move(before.state);
  history_ = std::move(before.history);
  mode_ = std::move(before.mode);
  freeGame_ = freeGame;
  return fault;
}

std::optional<RecordFault> GameController::OpenGame(const GameRecord& record) {
  if (!StartCommandsEnabled()) return RecordFault::Busy;
  // Checked once, before the question, so that a bad record gives nothing
  // up; the game played through is kept for the answer.
  auto opened = std::make_shared<OpenedGame>();
  if (const std::optional<RecordFault> fault = PlayThrough(record, *opened)) return fault;
  return OpenGame(std::move(opened));
}

std::optional<RecordFault> GameController::OpenGame(std::shared_ptr<OpenedGame> opened) {
  if (!StartCommandsEnabled()) return RecordFault::Busy;
  ConfirmAbort([this, opened] {
    // The running game is given up: whatever it was waiting for, a peer or
    // a session, is over. The record was checked: it opens.
    mode_ = MakeMode(GameKind::None);
    next_ = Next::Nothing;
    phase_ = Phase::NoGame;
    OpenPlayedThrough(std::move(*opened));
    if (mode_->ResultCounts()) Put(OpenedTournamentNotice{}, [](const Reply&) {});
  });
  return std::nullopt;
}

std::optional<RecordFault> GameController::ResumeTournament(const GameRecord& record) {
  if (record.mode != RecordMode::Tournament) return RecordFault::BadValue;
  const std::optional<RecordFault> fault = OpenRecord(record);
  if (!fault) tournamentOpened_ = false;
  return fault;
}

bool GameController::KeepTournament() { return !tournamentOpened_ && view_.KeepTournament(); }

std::optional<RecordFault> GameController::OpenRecord(const GameRecord& record) {
  if (!HistoryIdle() || (NetworkGame() && GameActive())) return RecordFault::Busy;
  OpenedGame opened;
  if (const std::optional<RecordFault> fault = PlayThrough(record, opened)) return fault;
  return OpenPlayedThrough(std::move(opened));
}

std::optional<RecordFault> GameController::OpenPlayedThrough(OpenedGame opened) {
  if (!HistoryIdle() || (NetworkGame() && GameActive())) return RecordFault::Busy;
  state_ = std::move(opened.state);
  history_ = std::move(opened.history);
  mode_ = std::move(opened.mode);
  if (opened.freeGame) freeGame_ = *opened.freeGame;
  tournamentOpened_ = mode_->ResultCounts();
  const std::optional<PlayMode> menuMode = mode_->MenuMode();
  if (menuMode) CheckMode(*menuMode);
  SetPlayerNames(std::move(opened.names[0]), std::move(opened.names[1]));
  next_ = Next::Nothing;
  const bool decided = GameDecided(state_);
  SetPhase(!menuMode ? Phase::NoGame : decided ? Phase::GameOver : Phase::PersonToMove);
  view_.ShowPosition();
  view_.ShowCurrentPlayer(Mode().SeatToMove(state_));
  Mode().PlayOn(*this);
  return std::nullopt;
}

std::optional<RecordFault> GameController::Replay(const GameRecord& record, const ReplayProgress& progress) {
  const bool free = record.mode == RecordMode::Free;
  const bool againstComputer = record.mode == RecordMode::AgainstComputer;
  if (record.mode == RecordMode::TwoPlayers && record.rules != 1) return RecordFault::BadValue;
  if (againstComputer) {
    // The seat named the person's is the person's; the other, the computer's.
    const NameRole first = record.names[0].role, second = record.names[1].role;
    const bool personFirst = first == NameRole::Person && second == NameRole::Computer;
    if (!personFirst && !(first == NameRole::Computer && second == NameRole::Person)) return RecordFault::BadValue;
    if (record.continues != 0 || record.toMove != 1) return RecordFault::BadValue;
    freeGame_ = {record.rules, record.level, static_cast<Player>(personFirst ? 1 : 2)};
  }
  state_.Field.Clear();
  PutStartingChips(state_.Field, record.rules);
  state_.Progress.SetGame(record.rules);
  state_.Progress.SetContinues(record.continues);
  state_.MoveNumber = 0;
  state_.TotalMoves = record.totalMoves;
  for (int p = 1; p <= 2; ++p) {
    state_.ChipTotal[p] = state_.CellTotal[p] = 1;
    state_.Score[p] = record.score[p - 1];
  }
  state_.Captured = 0;
  state_.CurrentPlayer = record.toMove;
  state_.Random = record.dice;
  history_.Start(state_);
  mode_->SettleTurn(*this);
  const TournamentGame& rules = GameRules(record.rules);
  for (const HistoryTurn& turn : record.turns) {
    const auto done = static_cast<std::size_t>(&turn - record.turns.data());
    if (progress && done % 256 == 0 && !progress(done)) return RecordFault::Busy;
    const bool decided = GameDecided(state_);
    if (!free && decided) return RecordFault::IllegalMove;
    if (record.mode == RecordMode::TwoPlayers && (turn.mover != state_.CurrentPlayer || turn.byComputer)) {
      return RecordFault::IllegalMove;
    }
    // Player 1's turn may be the computer's choice too (the engine's
    // genmove 1): chosen again as any computer's turn.
    if (record.mode == RecordMode::Tournament && turn.mover == 2 && !turn.byComputer) return RecordFault::IllegalMove;
    if (againstComputer &&
        (turn.mover != state_.CurrentPlayer || turn.byComputer != (turn.mover == ComputerSeat(freeGame_)))) {
      return RecordFault::IllegalMove;
    }
    // Two moves in a turn: the computer's double move; a person's is two turns.
    const bool doubleMove =
        againstComputer ? SeatMoves(record.rules, turn.mover) == 2 : turn.mover == 2 && rules.computerMoves == 2;
    if (turn.count == 2 && !(turn.byComputer && doubleMove)) return RecordFault::IllegalMove;
    if (ChipsOnBoard(state_.Field) + turn.count > kMostChipsOnBoard) return RecordFault::IllegalMove;
    if (MovesCountedToTheEnd(state_, turn.mover)) return RecordFault::IllegalMove;
    const Square square = turn.squares[0];
    if (turn.byComputer) {
      const BorderSeat border =
          turn.computer.seats == SeatRules::Tournament ? BorderSeat::ClosedToPlayer1 : BorderSeat::Open;
      if (!HasLegalSquare(state_.Field, record.rules, turn.mover, border)) return RecordFault::IllegalMove;
    } else {
      if (state_.Field.at(square.Column, square.Row).Owner == Opponent(turn.mover)) return RecordFault::IllegalMove;
      if (!free && turn.mover == 1 && BorderForbidden(record.rules, square.Column, square.Row)) {
        return RecordFault::IllegalMove;
      }
    }
    // The free game's computer plays at the game's level, whatever the line says.
    HistoryTurn asPlayed = turn;
    if (againstComputer && turn.byComputer) asPlayed.computer = FreeGameComputer();
    // Level 0 chooses in microseconds, and plays the tournament whose result
    // may count: chosen again. A stronger level takes up to a second a turn:
    // played as written, where the record holds its draws.
    if (turn.byComputer && turn.draws && asPlayed.computer.level != 0) {
      if (const std::optional<RecordFault> fault = PlayWrittenTurn(asPlayed)) return fault;
    } else {
      const TurnRecord played = PlayAgain(asPlayed);
      if (turn.byComputer) {
        if (played.moves.size() != turn.count) return RecordFault::NotTheComputer;
        for (std::size_t i = 0; i < played.moves.size(); ++i) {
          if (!(played.moves[i].square == turn.squares[i])) return RecordFault::NotTheComputer;
        }
        if (turn.draws && history_.Played().back().draws != turn.draws) return RecordFault::NotTheComputer;
      }
    }
    mode_->SettleTurn(*this);
  }
  return std::nullopt;
}

std::optional<RecordFault> GameController::PlayWrittenTurn(const HistoryTurn& turn) {
  std::mt19937 after = state_.Random;
  after.discard(*turn.draws);
  bool open = true;
  PlayMoves(
      turn.mover, true, turn.computer, turn.count,
      [&](int left) -> std::optional<Square> {
        const Square square = turn.squares[turn.count - left];
        // As the computer chooses: never the opponent's square, and player 1
        // in the tournament's seats kept off a closed border.
        const bool closed = turn.mover == 1 && turn.computer.seats == SeatRules::Tournament &&
                            BorderForbidden(state_.Progress.Game(), square.Column, square.Row);
        if (state_.Field.at(square.Column, square.Row).Owner == Opponent(turn.mover) || closed) {
          open = false;
          return std::nullopt;
        }
        return square;
      },
      &after);
  if (!open) return RecordFault::IllegalMove;
  return std::nullopt;
}

}  // namespace bramblox
