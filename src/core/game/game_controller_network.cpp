// The game controller's network play: the session opened, the game begun
// once both players are in, and the session's events.

#include "core/game/game_controller.h"

namespace bramblox {

void GameController::StartNetworkGame() {
  CheckMode(PlayMode::Network);
  if (!OpenNetworkSession()) return;
  // The session stays open when the wait is cancelled; no game starts.
  if (peer_->HostFlag() && !secondPlayerIn_ && !dialogs_.WaitForSecondPlayer()) return;
  BeginNetworkGame();
}

bool GameController::OpenNetworkSession() {
  if (!peer_) return false;
  const Phase before = phase_;
  peerMoveWaiting_.reset();
  secondPlayerIn_ = false;
  SetPhase(Phase::Connecting);
  const SessionOpening opening = peer_->OpenSession();
  if (opening.outcome == SessionOpening::Outcome::Opened) return true;
  SetPhase(before);  // nothing opened: the game before goes on as it was
  if (opening.outcome == SessionOpening::Outcome::Failed) dialogs_.ShowError(opening.message);
  return false;
}

void GameController::BeginNetworkGame() {
  if (peer_->HostFlag()) {
    SetPlayerNames({NameRole::Typed, peer_->PlayerName(0)}, names_[1]);
    state_.LocalPlayer = 1;
  } else {
    state_.LocalPlayer = 2;  // the names came with the local player's arrival
  }
  StartTwoPlayerGame(GameKind::Network);
}

void GameController::PeerJoined(const std::string& name, bool remote) {
  if (!peer_) return;
  if (!peer_->HostFlag()) {
    SetPlayerNames({NameRole::Typed, peer_->PlayerName(1)}, {NameRole::Typed, peer_->PlayerName(0)});
  } else if (remote) {
    SetPlayerNames(names_[0], {NameRole::Typed, name});
    if (phase_ == Phase::Connecting) secondPlayerIn_ = true;
    dialogs_.EndWaiting();
  }
}

void GameController::PeerLeft(const std::string& name) {
  // Only a network game ends: the session outlives its game, and a game of
  // another mode played meanwhile goes on.
  if (!NetworkGame() || !GameActive()) return;
  SessionClosed();
  dialogs_.ShowPlayerLeft(name);
}

void GameController::SessionClosed() {
  if (!NetworkGame() || !GameActive()) return;
  peerMoveWaiting_.reset();
  if (phase_ == Phase::ShowingMove) {
    next_ = Next::GameEnds;
  } else {
    SetPhase(Phase::GameOver);
  }
}

void GameController::PeerMoved(int column, int row) {
  if (!OnField(column, row)) return;
  if (phase_ == Phase::Connecting) {
    // The host moved before the opening here was over; its move waits.
    if (!peerMoveWaiting_) peerMoveWaiting_ = Square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
    return;
  }
  if (!NetworkGame()) return;
  if (phase_ == Phase::ShowingMove) {
    // The peer answered before the local move was shown to its end: the
    // answer is played after it, once. Another block meanwhile was sent out
    // of turn.
    if (next_ == Next::HandOver && state_.CurrentPlayer == state_.LocalPlayer && !peerMoveWaiting_) {
      peerMoveWaiting_ = Square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
    }
    return;
  }
  if (phase_ != Phase::PeerToMove) return;
  const Player owner = state_.Field.at(column, row).Owner;
  if (owner != 0 && owner != state_.CurrentPlayer) return;
  const Square square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
  Show(PlayTurn(state_.CurrentPlayer, square), Next::HandOver);
}

}  // namespace bramblox
