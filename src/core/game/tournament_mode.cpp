// The tournament against the computer: the person in player 1's seat, the
// computer answering each move; a game won leads to the next (a continue
// earned), a game lost to its replay while continues last, the end to the
// high-score table. Its results stay earned, so no turn is taken back, but
// it may be looked through step by step.

#include "core/game/game_mode.h"
#include "core/game/mode_flow.h"
#include "core/records/hiscore_table.h"
#include "core/rules/legal_squares.h"

namespace bramblox {

namespace {

class TournamentMode final : public GameMode {
 public:
  GameKind Kind() const override { return GameKind::Tournament; }
  std::optional<PlayMode> MenuMode() const override { return PlayMode::Single; }
  Player SeatToMove(const GameState& /*state*/) const override { return 1; }

  void TurnShown(ModeFlow& flow, bool byComputer) override {
    if (byComputer) {
      ComputerMoved(flow);
    } else {
      PersonMoved(flow);
    }
  }

  // The computer's answer belongs to the person's step.
  bool StepStarts(std::span<const HistoryTurn> /*played*/, bool byComputer) const override { return !byComputer; }
  bool ResultCounts() const override { return true; }
  bool LooksOnly() const override { return true; }

 private:
  static void PersonMoved(ModeFlow& flow) {
    const GameState& state = flow.State();
    if (state.ChipTotal[2] == 0) {
      flow.SetPhase(GamePhase::GameOver);
      flow.Tell(GameMessage::GameWon, [&flow] {
        if (flow.State().Progress.Game() == 7) {
          flow.OfferHiscore(kGameWon, [&flow] { flow.Tell(GameMessage::TournamentWon); });
          return;
        }
        flow.StateInPlay().Progress.EarnContinue();
        flow.NextTournamentGame();
      });
      return;
    }
    flow.ShowComputerTurn(flow.ComputerTurn());
  }

  static void ComputerMoved(ModeFlow& flow) {
    GameState& state = flow.StateInPlay();
    // The person loses with no chips left, or with no square it may play.
    if (state.ChipTotal[1] != 0 && !ShutOut(state)) {
      flow.View().ShowCurrentPlayer(1);
      flow.SetPhase(GamePhase::PersonToMove);
      return;
    }
    if (state.Progress.Continues() != 0) {
      state.Progress.UseContinue();
      state.Progress.PreviousGame();
      flow.SetPhase(GamePhase::GameOver);
      flow.Tell(GameMessage::ReplayOffered, [&flow] { flow.NextTournamentGame(); });
      return;
    }
    flow.SetPhase(GamePhase::GameOver);
    flow.Tell(GameMessage::TournamentLost, [&flow] { flow.OfferHiscore(flow.State().Progress.Game(), [] {}); });
  }
};

}  // namespace

std::unique_ptr<GameMode> MakeTournamentMode() { return std::make_unique<TournamentMode>(); }

}  // namespace bramblox
