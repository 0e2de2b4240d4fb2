#pragma once
// A front end with no screen, for the engine tool and the tests: it shows
// nothing, answers the game's questions as set beforehand (through the
// controller's verbs, as soon as each is put), and keeps what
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
  // Answered at once, as set below; game must be set. The hiscore event
  // says "unsaved"; nothing more is told of it, nor of a tournament opened.
  void Ask(const Question& question) override;
  // Nothing is drawn: the owner's EndTurn for the turn is not to come.
  void FinishShowing() override {}

  // GameDialogs
  void ShowWaiting() override;
  void EndWaiting() override { waiting = false; }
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

  // How the questions are answered: Yes or No to giving up, the names
  // typed (or cancelled), the record holder's name (none: cancelled).
  bool yesNoAnswer = false;
  int questions = 0;
  bool namesAnswer = false;
  std::string typedNames[2];
  int namesAsked = 0;
  std::optional<std::string> recordName;
  // A move that ends the redo line: played unless set otherwise, as the
  // engine's commands play it.
  bool dropRestAnswer = true;
  int dropsAsked = 0;
  // Questions left open, for the owner to answer through the controller's
  // verbs, as a front end that shows them would; each kept in asked.
  bool leavesQuestionsOpen = false;
  std::vector<Question> asked;
  // Runs while the give-up question is open, as an event arriving meanwhile
  // would.
  std::function<void()> duringQuestion;
  // The host's wait for its second player is shown.
  bool waiting = false;
  bool keepsTournaments = false;
  std::optional<GameRecord> kept;

  // What is shown.
  GameController* game = nullptr;  // asked what the controls offer, and answered, when set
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
