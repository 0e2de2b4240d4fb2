// The game controller's network play: the session opened, the host's wait
// for its second player, the game begun once both players are in, and the
// session's events.

#include "core/game/game_controller.h"

namespace bramblox {

void GameController::StartNetworkGame() {
  CheckMode(PlayMode::Network);
  OpenNetworkSession();
}

void GameController::OpenNetworkSession() {
  if (!peer_) return;
  // Opened again over an opening or a wait, which the new step gives up.
  const bool again = phase_ == Phase::Connecting || phase_ == Phase::WaitingForPeer;
  if (phase_ == Phase::WaitingForPeer) dialogs_.EndWaiting();
  beforeOpening_ = again ? Phase::NoGame : phase_;
  peerMoveWaiting_.reset();
  SetPhase(Phase::Connecting);
  peer_->OpenSession();
}

void GameController::SessionOpeningEnded(const SessionOpening& opening) {
  if (!peer_) return;
  if (phase_ != Phase::Connecting) {
    // Given up meanwhile (the program ends): nobody is left to play in it.
    if (opening.outcome == SessionOpening::Outcome::Opened) peer_->CloseSession();
    return;
  }
  switch (opening.outcome) {
    case SessionOpening::Outcome::Opened:
      // A second player who came while the host's dialog was still open is
      // in already: no wait.
      if (peer_->HostFlag() && peer_->PlayerCount() < 2) {
        SetPhase(Phase::WaitingForPeer);
        dialogs_.ShowWaiting();
        return;
      }
      BeginNetworkGame();
      return;
    case SessionOpening::Outcome::Failed:
      SetPhase(beforeOpening_);  // nothing opened: the game before goes on as it was
      dialogs_.ShowError(opening.message);
      return;
    case SessionOpening::Outcome::Cancelled:
      SetPhase(beforeOpening_);
      return;
  }
}

void GameController::CancelWaiting() {
  if (phase_ != Phase::WaitingForPeer) return;
  // The game given up for it stays given up: nothing of it is taken back,
  // stepped through or written down, as in network play.
  mode_ = MakeMode(GameKind::Network);
  SetPhase(Phase::NoGame);
}

void GameController::BeginNetworkGame() {
  if (peer_->HostFlag()) {
    SetPlayerNames({NameRole::Typed, peer_->PlayerName(0)}, {NameRole::Typed, peer_->PlayerName(1)});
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
    if (phase_ != Phase::WaitingForPeer) return;
    dialogs_.EndWaiting();
    BeginNetworkGame();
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
    if (next_ == Next::PersonsTurn && state_.CurrentPlayer == state_.LocalPlayer && !peerMoveWaiting_) {
      peerMoveWaiting_ = Square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
    }
    return;
  }
  if (phase_ != Phase::PeerToMove) return;
  const Player owner = state_.Field.at(column, row).Owner;
  if (owner != 0 && owner != state_.CurrentPlayer) return;
  const Square square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
  Show(PlayTurn(state_.CurrentPlayer, square), Next::PersonsTurn);
}

}  // namespace bramblox
