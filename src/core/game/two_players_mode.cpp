// Two people at one machine: a turn each, passing to the other player until
// one takes the other's last chip; taken back and played again one at a
// time, and played on from any step. Every such game starts from the
// corners, and is written down so.

#include "core/game/game_mode.h"
#include "core/game/mode_flow.h"
#include "core/rules/legal_squares.h"

namespace bramblox {

namespace {

class TwoPlayersMode final : public GameMode {
 public:
  GameKind Kind() const override { return GameKind::TwoPlayers; }
  std::optional<PlayMode> MenuMode() const override { return PlayMode::TwoPlayers; }
  void TurnShown(ModeFlow& flow, bool /*byComputer*/) override { flow.HandOver(flow.State().CurrentPlayer); }

  bool TakesTurnsBack() const override { return true; }
  void TakenBack(ModeFlow& flow) override { flow.SetPhase(GamePhase::PersonToMove); }
  bool Redo(ModeFlow& flow) override { return flow.PlayPersonMove(flow.History().RedoStep().front().squares[0]); }

  // A turn played again passes the turn to the other person.
  void TurnPlayedAgain(GameState& state) const override {
    const Player opponent = Opponent(state.CurrentPlayer);
    if (state.ChipTotal[opponent] != 0) state.CurrentPlayer = opponent;
  }

  void SettleTurn(ModeFlow& flow) override {
    const std::span<const HistoryTurn> played = flow.History().Played();
    if (played.empty()) return;
    GameState& state = flow.StateInPlay();
    state.CurrentPlayer = played.back().mover;
    TurnPlayedAgain(state);
  }

  // Played on from the step it stands at, its end not announced again.
  GamePhase PhaseAfterSteps(ModeFlow& flow, GamePhase /*before*/) override {
    return GameDecided(flow.State()) ? GamePhase::GameOver : GamePhase::PersonToMove;
  }

  std::optional<RecordFault> WriteDownRefusal(const GameState& start) const override {
    if (start.Progress.Game() != 1) return RecordFault::SetUpByHand;
    return std::nullopt;
  }
};

}  // namespace

std::unique_ptr<GameMode> MakeTwoPlayersMode() { return std::make_unique<TwoPlayersMode>(); }

}  // namespace bramblox
