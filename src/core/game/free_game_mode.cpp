// The free game against the computer: the person's turn of one move or two,
// then the computer's answer chosen by the thinker, until a side is wiped
// out or player 1 is shut out. The person's turn with the answer is one
// step, taken back (also while the computer thinks) and played again with
// the answer as it was given, and the game is played on from any step.

#include "core/game/game_mode.h"
#include "core/game/mode_flow.h"
#include "core/rules/legal_squares.h"

namespace bramblox {

namespace {

class FreeGameMode final : public GameMode {
 public:
  GameKind Kind() const override { return GameKind::AgainstComputer; }
  std::optional<PlayMode> MenuMode() const override { return PlayMode::AgainstComputer; }

  void TurnShown(ModeFlow& flow, bool byComputer) override {
    if (!byComputer) --personMovesLeft_;
    GoesOn(flow);
  }

  void Clicked() override { redoing_ = false; }

  // A person's double move is one turn: its second move follows the
  // person's first, any other follows the computer's answer, which belongs
  // to the person's step.
  bool StepStarts(std::span<const HistoryTurn> played, bool byComputer) const override {
    if (byComputer) return false;
    return played.empty() || played.back().byComputer;
  }

  bool TakesTurnsBack() const override { return true; }

  void TakenBack(ModeFlow& flow) override {
    redoing_ = false;
    personMovesLeft_ = SeatMoves(flow.FreeGame().rules, flow.FreeGame().personSeat);
    flow.SetPhase(GamePhase::PersonToMove);
  }

  // The person's move played again; the computer's answer as it was given,
  // and a double move's second move, follow.
  bool Redo(ModeFlow& flow) override {
    redoing_ = true;
    return flow.PlayPersonMove(flow.History().RedoStep().front().squares[0]);
  }

  // A step forward is a redo: the person's turn with the answer.
  bool StepForward(ModeFlow& flow) override { return Redo(flow); }

  void SettleTurn(ModeFlow& flow) override {
    const FreeGameSetup& setup = flow.FreeGame();
    GameState& state = flow.StateInPlay();
    const std::span<const HistoryTurn> played = flow.History().Played();
    int personMoves = 0;  // of the person's turn under way
    for (auto turn = played.rbegin(); turn != played.rend() && !turn->byComputer; ++turn) ++personMoves;
    personMovesLeft_ = SeatMoves(setup.rules, setup.personSeat) - personMoves;
    if (played.empty()) {
      state.CurrentPlayer = 1;
    } else if (GameDecided(state)) {
      state.CurrentPlayer = played.back().mover;  // the winner's move ended it
    } else {
      state.CurrentPlayer = personMovesLeft_ > 0 ? setup.personSeat : ComputerSeat(setup);
    }
  }

  GamePhase PhaseAfterSteps(ModeFlow& flow, GamePhase /*before*/) override {
    const bool decided = GameDecided(flow.State());
    SettleTurn(flow);
    redoing_ = false;
    return decided ? GamePhase::GameOver : GamePhase::PersonToMove;
  }

  // Stopped where the computer is to answer, it goes on with the answer.
  void PlayOn(ModeFlow& flow) override {
    if (flow.PhaseNow() == GamePhase::PersonToMove && flow.State().CurrentPlayer == ComputerSeat(flow.FreeGame())) {
      flow.ThinkForComputer();
    }
  }

  void WriteDown(const ModeFlow& flow, GameRecord& record) const override { record.level = flow.FreeGame().level; }

 private:
  // What follows a turn shown: the person's second move, the computer's
  // answer, the person to move again, or the game decided.
  void GoesOn(ModeFlow& flow) {
    const FreeGameSetup& setup = flow.FreeGame();
    GameState& state = flow.StateInPlay();
    const Player mover = state.CurrentPlayer;
    const Player opponent = Opponent(mover);
    const bool personMoved = mover == setup.personSeat;
    if (state.ChipTotal[opponent] == 0) {
      End(flow, personMoved);
      return;
    }
    if (personMoved && personMovesLeft_ > 0) {
      // The second move of the person's double move.
      flow.SetPhase(GamePhase::PersonToMove);
      if (redoing_ && flow.History().CanRedo()) {
        const HistoryTurn next = flow.History().RedoStep().front();
        if (!next.byComputer && next.mover == mover) flow.PlayPersonMove(next.squares[0]);
      }
      return;
    }
    if (opponent == 1 && ShutOut(state)) {
      // Player 1 has no square it may play: it loses.
      End(flow, personMoved);
      return;
    }
    state.CurrentPlayer = opponent;
    flow.View().ShowCurrentPlayer(opponent);
    if (personMoved) {
      if (redoing_ && PlayAnswerAgain(flow)) return;
      flow.ThinkForComputer();
      return;
    }
    redoing_ = false;
    personMovesLeft_ = SeatMoves(setup.rules, setup.personSeat);
    flow.SetPhase(GamePhase::PersonToMove);
  }

  // A redo plays the answer the computer gave, kept with its dice: the same
  // it would choose again, at once, so that redo after redo each lands.
  // False when it is to be chosen again.
  static bool PlayAnswerAgain(ModeFlow& flow) {
    const GameHistory& history = flow.History();
    if (!history.CanRedo()) return false;
    const HistoryTurn next = history.RedoStep().front();
    const std::mt19937* dice = history.RedoDiceAfter();
    if (!next.byComputer || next.mover != ComputerSeat(flow.FreeGame()) || !dice) return false;
    // Copied first: playing the answer moves the history along.
    const std::mt19937 diceAfter = *dice;
    flow.PlayComputersAnswer(std::span(next.squares).first(next.count), diceAfter);
    return true;
  }

  void End(ModeFlow& flow, bool personMoved) {
    redoing_ = false;
    flow.SetPhase(GamePhase::GameOver);
    flow.Tell(personMoved ? GameMessage::GameWon : GameMessage::GameLost);
  }

  // The person's moves left in this turn; a redo under way, which plays the
  // second move of a double move too.
  int personMovesLeft_ = 1;
  bool redoing_ = false;
};

}  // namespace

std::unique_ptr<GameMode> MakeFreeGameMode() { return std::make_unique<FreeGameMode>(); }

}  // namespace bramblox
