#pragma once
// The engine's front end to the game controller: nothing to draw or switch,
// questions answered as the script said beforehand, and what happened in a
// command kept as events for its answer.

#include <string>
#include <vector>

#include "core/game/front_end.h"
#include "core/records/hiscore_table.h"
#include "core/records/hiscore_window.h"

namespace bramblox::engine {

class EngineFrontEnd : public GameView, public GameDialogs {
 public:
  bool ShowTurn(const TurnRecord&) override { return false; }  // the answer tells the moves
  void ShowPosition() override {}
  void ShowCurrentPlayer(Player) override {}
  void ShowPlayerNames(const PlayerName&, const PlayerName&) override {}
  void ShowModeMarks(PlayMode) override {}
  void ShowControls() override {}
  void EndProgram() override {}
  void TournamentGameStarted(std::uint8_t game) override;
  void ComputerMoved(Square square) override;
  void HiscoreOffered(std::int32_t points, std::uint16_t moves, std::uint8_t game, int rank, bool saved) override;

  bool AskTwoPlayerNames(std::string&, std::string&) override { return false; }
  bool ConfirmGiveUp() override;
  void Tell(GameMessage message) override;
  void AnnounceWinner(Player, const PlayerName&) override {}
  void ReportUnsavedRecords(const SaveFailure&) override {}  // the hiscore event says "unsaved"
  // The engine waits for the second player by net_wait, not in a window.
  bool WaitForSecondPlayer() override { return false; }
  void EndWaiting() override { secondPlayerArrived = true; }
  void ShowError(std::string_view message) override { lastError = message; }
  void ShowPlayerLeft(const std::string&) override {}  // net_wait tells it

  bool secondPlayerArrived = false;
  std::string lastError;  // why the last session could not be opened

  bool yesNoAnswer = false;
  // One line per event, in the order they happened.
  std::vector<std::string> events;
};

// The high-score window, scripted: the name dialog gives the answer set
// beforehand, and nothing is shown.
class EngineHiscoreWindow final : public HiscoreWindow {
 public:
  explicit EngineHiscoreWindow(HiscoreTable& table) : table_(table) {}

  bool HiscoreWindowReady() const override { return ready_; }
  void HiscoreInit() override;
  void ShowScores() override;
  RecordName AskRecordName() override { return answer; }
  void PutHiscoreToForm() override {}

  RecordName answer;  // cancelled unless the script says otherwise

 private:
  HiscoreTable& table_;
  bool ready_ = false;
};

}  // namespace bramblox::engine
