#pragma once
// A front end with no screen, for the engine tool and the tests: it shows
// nothing, answers the game's questions as set beforehand, and keeps what
// happened as a list of events in the engine's words ("game 2", "computer 5
// 3", "message won", "asked", "hiscore ..."). A turn is shown at once unless
// turns are set to take time; the owner then ends each one (EndTurn).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game/front_end.h"
#include "core/game/game_record.h"

namespace bramblox {

class GameController;

// The engine's word for a message: won, superwin, replay, lost (a free game
// lost too).
std::string MessageWord(GameMessage message);

class HeadlessFrontEnd : public GameView, public GameDialogs {
 public:
  // GameView
  bool ShowTurn(const TurnRecord& turn) override;
  void ShowPosition() override { ++positionsShown; }
  void ShowCurrentPlayer(Player player) override;
  void ShowPlayerNames(const PlayerName& first, const PlayerName& second) override;
  void ShowModeMarks(PlayMode mode) override { marked = mode; }
  void ShowControls() override;
  void EndProgram() override { ++programEnded; }
  void TournamentGameStarted(std::uint8_t game) override;
  void ComputerMoved(Square square) override;
  void HiscoreOffered(std::int32_t points, std::uint16_t moves, std::uint8_t game, int rank, bool saved) override;
  // Writes the tournament down into kept when keepsTournaments is set.
  bool KeepTournament() override;

  // GameDialogs
  bool AskTwoPlayerNames(std::string& first, std::string& second) override;
  bool ConfirmGiveUp() override;
  void Tell(GameMessage message) override { events.push_back("message " + MessageWord(message)); }
  void AnnounceWinner(Player winner, const PlayerName&) override;
  // The hiscore event says "unsaved"; nothing more is told.
  void ReportUnsavedRecords(const SaveFailure&) override {}
  bool WaitForSecondPlayer() override;
  void EndWaiting() override { secondPlayerArrived = true; }
  void ShowError(std::string_view message) override;
  void ShowPlayerLeft(const std::string& name) override;

  // The turn being shown is over.
  void EndTurn(GameController& game);

  // What happened, in order. The engine answers with the tournament's
  // events; the boxes of other games ("winner P", "left NAME", "error TEXT",
  // "waiting") are listed too only when listBoxes is set, since nothing would
  // ever read them there.
  std::vector<std::string> events;
  bool listBoxes = false;
  std::string lastError;  // why the last session could not be opened

  // How the questions are answered.
  bool yesNoAnswer = false;
  int questions = 0;
  bool namesAnswer = false;
  std::string typedNames[2];
  int namesAsked = 0;
  // Runs while a question, or the host's wait for the second player, is
  // open, as an event nested in a modal box would.
  std::function<void()> duringQuestion;
  std::function<void()> duringWait;
  bool secondPlayerArrived = false;
  bool keepsTournaments = false;
  std::optional<GameRecord> kept;

  // What is shown.
  const GameController* game = nullptr;  // asked what the controls offer, when set
  bool fieldEnabled = false;
  bool startCommandsEnabled = true;
  bool canUndo = false;
  bool canRedo = false;
  bool canStepBack = false;
  bool canStepForward = false;
  std::vector<bool> fieldSwitches;  // each change of the field's state
  PlayMode marked = PlayMode::Single;
  PlayerName names[2];
  int positionsShown = 0;
  std::vector<Player> playersShown;
  int programEnded = 0;

  // Turns: kept only when asked (a long game would fill memory), each an
  // event "turn PLAYER" too when listTurns.
  bool keepTurns = false;
  bool listTurns = false;
  bool turnsTakeTime = false;
  std::vector<TurnRecord> turns;
};

}  // namespace bramblox
