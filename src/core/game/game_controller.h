#pragma once
// One game and everything that runs it: the state, the checked play mode, the
// players' names and what the game is doing now. Every front end (the window,
// the engine tool, the tests) drives the game through this object alone, and
// every move, whoever makes it, is played by its one path, PlayTurn.

#include <optional>
#include <string>
#include <string_view>

#include "core/computer/skill_levels.h"
#include "core/game/front_end.h"
#include "core/game/moves.h"
#include "core/game/network_peer.h"
#include "core/records/hiscore_table.h"
#include "core/records/hiscore_window.h"
#include "core/rules/field_click.h"
#include "core/rules/game_state.h"

namespace bramblox {

class Display;

inline constexpr std::string_view kWarningCaption = "Предупреждение!";
inline constexpr std::string_view kAbortQuestion = "Текущая игра не окончена.\r\nЖелаете прервать её?";
inline constexpr std::string_view kGameWonMessage = "Ну, чувак, ты победил!!!";
inline constexpr std::string_view kTournamentWonMessage = "Суперпобеда!";
inline constexpr std::string_view kReplayMessage = "Вы проиграли,\r\n но можете переиграть эту партию.";
inline constexpr std::string_view kTournamentLostMessage = "Вы проиграли :(";

enum class TwoPlayerOutcome : std::uint8_t {
  Ignored,     // the square belongs to the opponent; nothing changed
  TurnPassed,  // the opponent still has chips and moves next
  GameWon,     // the opponent has no chips left; the field stays disabled
};

// The high-score table and the window that shows it and asks the record
// holder's name.
struct Records {
  HiscoreTable& table;
  HiscoreWindow& window;
};

class GameController {
 public:
  GameController(GameView& view, GameDialogs& dialogs, Records records);
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  GameState& State() { return state_; }
  const GameState& State() const { return state_; }
  // Where moves are drawn; none plays silently.
  void AttachDisplay(Display* display) { state_.display = display; }
  // Who chooses the computer's squares in PlayTurn: level 0, the stated
  // player, unless a front end sets another.
  void SetComputerPlayer(ComputerPlayer player) { computer_ = player; }
  ComputerPlayer Computer() const { return computer_; }
  // The network session of a network game; none at one machine.
  void AttachPeer(NetworkPeer* peer) { peer_ = peer; }

  PlayMode CheckedMode() const { return checkedMode_; }
  const std::string& PlayerName(Player player) const { return names_[player == 2 ? 1 : 0]; }
  Activity CurrentActivity() const { return activity_; }

  // A mouse-up on the field panel at (x, y), the panel's click area given.
  void Panel1MouseUp(const TClickBounds& bounds, int x, int y);
  // A click on a square, after the checks that depend on the square alone:
  // the running game, the border rule, the turn. False when it was ignored.
  bool ClickSquare(Square square);

  void N3Click();  // "&Новая"
  void N8Click();  // single play
  void N9Click();  // two players at one machine
  void N10Click();  // two players over the network
  void N5Click();  // the end of the program
  void N13Click();  // the demo
  // Whether the window may close now. A request made while a move is shown
  // is kept, and carried out once the move has ended.
  bool FormCloseQuery();

  void StartSingle();
  // The tournament's next game (or the same one again, after a replay is
  // granted), set up from its starting position.
  void NextTournamentGame();
  // The human's move in single play and everything that follows it.
  void SinglePlayTurn(int column, int row);
  // The demo's game, both sides played by the computer, until one side is
  // wiped out or a stop is asked for; runs from the event loop after
  // N13Click.
  void PlayDemo();
  // Asks a running demo to stop once the move in progress is over.
  void StopDemo();
  void StartDowble();
  // Opens a session and, once both players are in it, starts the game.
  void StartNetworkGame();
  // Its two steps, for front ends that wait for the second player their own
  // way: the connection step (false when cancelled, or failed with the error
  // shown), then the game from the corners once both players are in.
  bool OpenNetworkSession();
  void BeginNetworkGame();
  // The session's events. A player joined (or, inside OpenSession, the
  // local player was added); a remote player left; a move block came from
  // the peer with this square, played only when it is in turn and legal.
  void DXPlay1AddPlayer(const std::string& name, bool remote);
  void DXPlay1DeletePlayer(const std::string& name);
  void DXPlay1Message(int column, int row);
  // Whether the running game may be replaced or the program ended; may ask.
  bool ConfirmAbort();
  // The move of CurrentPlayer in a game of two people.
  TwoPlayerOutcome TwoPlayerMove(int column, int row);

  // The one path of every move. The mover's turn: player 1's move counted,
  // then the given square, or the square the computer chooses (moves times,
  // for the computer's double move), played on screen, sent to the peer when
  // it is the local player's move in a network game, and the turn scored once
  // with the counters shown. The squares played come back; none, and nothing
  // changed, when the computer finds no open square.
  TurnMoves PlayTurn(Player mover, std::optional<Square> given, int moves = 1);
  // The computer's turn in single play: player 2's move, or two in the games
  // that give it two, scored once.
  TurnMoves ComputerTurn();

 private:
  // Marks a move being shown for as long as it lives; the outermost one
  // carries out what waited for the move's end.
  class MoveShown {
   public:
    explicit MoveShown(GameController& game);
    ~MoveShown();
    MoveShown(const MoveShown&) = delete;
    MoveShown& operator=(const MoveShown&) = delete;

   private:
    GameController& game_;
    Activity before_;
  };

  void SetActivity(Activity activity);
  // Move counters, tallies and scores as a new game starts them.
  void ResetCounters();
  // A game of two people from the corners, at one machine or over the
  // network, player 1 to move.
  void StartTwoPlayerGame(bool network);
  // The end of the program, asked for by the exit command or the close box:
  // true when it may happen now (the game is then closing).
  bool MayEnd();
  // Whether a command must wait: a move is being shown, or the program ends.
  bool Busy() const { return activity_ == Activity::ShowingMove || activity_ == Activity::Closing; }
  void EndDemo();
  void SetPlayerNames(std::string first, std::string second);
  void CheckMode(PlayMode mode);
  // Hands the turn to the opponent, or ends the game when the mover took the
  // opponent's last chip.
  TwoPlayerOutcome HandOver(Player mover);
  // The click of the human in single play, after the checks of a click.
  bool SingleClick(Square square);
  // Offers the tournament's result to the high-score table.
  void OfferHiscore(std::uint8_t game);

  GameState state_;
  GameView& view_;
  GameDialogs& dialogs_;
  Records records_;
  NetworkPeer* peer_ = nullptr;
  ComputerPlayer computer_;
  PlayMode checkedMode_ = PlayMode::Single;
  std::string names_[2];
  Activity activity_ = Activity::Idle;
  bool exitWaiting_ = false;  // the end of the program was asked for during a move
  bool demoStopAsked_ = false;
};

}  // namespace bramblox
