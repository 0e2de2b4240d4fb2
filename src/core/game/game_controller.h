#pragma once
// One game and everything that runs it: the position, the checked play mode,
// the players' names and what the game is doing now. Every front end (the
// window, the engine tool, the tests) drives the game through this object
// alone, by the verbs below; every move, whoever makes it, is played at once
// by its one path and handed to the front end as a record to show. What
// follows a move (the computer's answer, the turn passing, the end of a game)
// waits until the front end has shown it.

#include <optional>
#include <string>

#include "core/computer/skill_levels.h"
#include "core/game/front_end.h"
#include "core/game/game_history.h"
#include "core/game/game_record.h"
#include "core/game/moves.h"
#include "core/game/network_peer.h"
#include "core/game/records_offer.h"
#include "core/rules/game_state.h"

namespace bramblox {

// The kind of the game last started outside the demo.
enum class GameKind : std::uint8_t { None, Tournament, TwoPlayers, Network };

// Why a turn cannot be taken back, or played again, now.
enum class HistoryRefusal : std::uint8_t {
  NotInThisGame,  // the tournament (its results stay earned), network play
  Busy,           // a turn is being shown, the demo plays, the program ends
  NothingThere,   // no turn to take back (or to play again)
};

class GameController {
 public:
  // What the game is doing: its one state. docs/game-controller.md draws
  // the events that move it.
  enum class Phase : std::uint8_t {
    NoGame,        // nothing to play: at the start, after the demo or a game given up
    PersonToMove,  // waiting for a click of the player to move
    Connecting,    // the network session is being opened, or waits for its second player
    PeerToMove,    // a network game: waiting for the peer's move
    ShowingMove,   // a turn is being shown; what follows waits for its end
    Demo,          // the computer plays itself, move after move
    GameOver,      // the game was decided, or the peer left it
    Closing,       // the end of the program is confirmed
  };

  GameController(GameView& view, GameDialogs& dialogs, Records records);
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  const GameState& State() const { return state_; }
  Phase CurrentPhase() const { return phase_; }
  GameKind Kind() const { return kind_; }
  PlayMode CheckedMode() const { return checkedMode_; }
  const PlayerName& Name(Player player) const { return names_[player == 2 ? 1 : 0]; }
  // A game is under way: moves may still come.
  bool GameActive() const;
  bool DemoRunning() const { return phase_ == Phase::Demo; }
  bool NetworkGame() const { return kind_ == GameKind::Network && phase_ != Phase::Demo; }
  // What the front end offers now: a click on the field (it also stops the
  // demo), and the commands that start a game (greyed while a turn is shown
  // and once the program ends).
  bool FieldEnabled() const;
  bool StartCommandsEnabled() const { return phase_ != Phase::ShowingMove && phase_ != Phase::Closing; }
  // Taking turns back and playing them again: in a game of two people at one
  // machine (a turn each), and for the engine's moves outside any game.
  // Nothing when allowed.
  std::optional<HistoryRefusal> UndoRefusal() const;
  std::optional<HistoryRefusal> RedoRefusal() const;
  bool CanUndo() const { return !UndoRefusal(); }
  bool CanRedo() const { return !RedoRefusal(); }

  // The position for the engine's commands that set up a board and its
  // counters; the game's own flow is not touched.
  GameState& EditPosition() { return state_; }
  // Who chooses the computer's squares in PlayTurn: level 0, the stated
  // player, unless a front end sets another.
  void SetComputerPlayer(ComputerPlayer player) { computer_ = player; }
  ComputerPlayer Computer() const { return computer_; }
  // The network session of a network game; none at one machine.
  void AttachPeer(NetworkPeer* peer) { peer_ = peer; }

  // Commands.
  void NewGame();  // the checked mode again
  void ChooseMode(PlayMode mode);  // checks the mode and starts it
  void StartDemo();
  void StopDemo();  // the demo ends once the move in progress is shown
  // The exit command: ends the program, asking first when a game is under
  // way; during a turn being shown the request waits for its end.
  void RequestExit();
  // The window's close box: whether the window may close now (the program
  // then ends). A request made during a turn being shown is kept, as with
  // RequestExit.
  bool MayClose();

  // The last step taken back: the position, the counters, the scores, the
  // tallies, the captures, whose turn it is and the dice as they were
  // before it. False when refused, with nothing changed.
  bool Undo();
  // The step taken back last played again through the one move path, and
  // shown as a new move would be. False when refused.
  bool Redo();

  // The game written down: how it started and the turns played, dated as
  // given. A fault when it cannot be: busy, a network game, or a game not
  // played from a starting position (set up by hand).
  std::optional<RecordFault> WriteDown(GameRecord& record, std::string date) const;
  // The game written down replaces the game: played again from its start,
  // every move checked against the rules and each of the computer's turns
  // chosen again with its dice, then going on from where it stopped. A
  // fault, with nothing changed, when a move is not legal or the computer
  // would have played otherwise. The front end has asked about the running
  // game. A tournament opened so plays on, but its result is not offered to
  // the high-score table: the same record could be opened for try after try.
  std::optional<RecordFault> OpenRecord(const GameRecord& record);
  // The command that opens a saved game: the record checked first, so that a
  // bad one gives nothing up; then, as a start command, asking about the
  // running game; then opened as OpenRecord does. A fault to report when it
  // cannot be opened; none when it was, or when the running game goes on.
  std::optional<RecordFault> OpenGame(const GameRecord& record);
  // A tournament kept when the program ended (GameView::KeepTournament),
  // opened as OpenRecord does, its result offered as usual at its end. The
  // front end makes sure that a kept tournament is resumed once.
  std::optional<RecordFault> ResumeTournament(const GameRecord& record);
  // Why the game cannot be written down now; nothing when it can.
  std::optional<RecordFault> WriteDownRefusal() const;

  // A person's click on a square (the front end has found the square). False
  // when it was ignored: no game, not this person's turn, a square closed to
  // the person or the opponent's square. During the demo it stops the demo.
  bool ClickSquare(Square square);
  // The front end has shown the turn it was handed.
  void AnimationEnded();

  // The network session's events: a player joined (or, inside the opening,
  // the local player was added); a remote player left; a move came from the
  // peer, played only when it is in turn and legal, after the turn being
  // shown (or the opening of the session) if one is.
  void PeerJoined(const std::string& name, bool remote);
  void PeerLeft(const std::string& name);
  void PeerMoved(int column, int row);
  // The local side closed the session: a network game under way ends, with
  // nothing to tell.
  void SessionClosed();

  // Steps for front ends that run a game their own way (the engine).
  // A tournament from game 1.
  void StartTournament();
  // The connection step (false when cancelled, or failed with the error
  // shown), then the game from the corners once both players are in.
  bool OpenNetworkSession();
  void BeginNetworkGame();
  // The one path of every move. The mover's turn: player 1's move counted,
  // then the given square, or the square the computer chooses (moves times,
  // for the computer's double move), played, sent to the peer when it is the
  // local player's move in a network game, and the turn scored once. Nothing
  // is shown. No move, and nothing changed, when the computer finds no open
  // square.
  TurnRecord PlayTurn(Player mover, std::optional<Square> given, int moves = 1);
  // The computer's turn in single play: player 2's move, or two in the games
  // that give it two, scored once.
  TurnRecord ComputerTurn();

 private:
  // What follows the turn being shown.
  enum class Next : std::uint8_t {
    Nothing,
    ComputerAnswers,  // single play: the person moved
    PersonAgain,      // single play: the computer moved
    HandOver,         // a game of two people: the turn passes or the game is won
    DemoGoesOn,
    GameEnds,         // the peer left while the move was shown
  };

  void SetPhase(Phase phase);
  // A turn of the history played again by the one path.
  TurnRecord PlayAgain(const HistoryTurn& turn);
  // The turns are kept for undo and for writing the game down: not in the
  // demo, not over the network.
  bool KeepsHistory() const { return phase_ != Phase::Demo && kind_ != GameKind::Network; }
  // Phases in which the history may be moved along.
  bool HistoryIdle() const;
  // Hands the turn to the front end; what follows runs once it is shown.
  void Show(const TurnRecord& turn, Next next);
  // Runs what follows each turn shown at once, until a turn takes time or
  // the game waits for someone.
  void Advance();
  void Follow(Next next);

  // The record's turns played from its start; a fault at the first bad one.
  std::optional<RecordFault> Replay(const GameRecord& record);
  // The record played through: its fault, the game put back as it was
  // unless it was good and is to be kept.
  std::optional<RecordFault> PlayThrough(const GameRecord& record, bool keep);
  // At the end of the program: the tournament kept by the front end.
  bool KeepTournament();

  void ResetCounters();
  // A new game of the mode, which becomes the checked one.
  void Start(PlayMode mode);
  void StartSingle();
  // The tournament's next game (or the same one again, after a replay is
  // granted), set up from its starting position.
  void NextTournamentGame();
  void StartTwoPlayers();
  // A game of two people from the corners, at one machine or over the
  // network, player 1 to move.
  void StartTwoPlayerGame(GameKind kind);
  void StartNetworkGame();
  // Whether the running game may be replaced or the program ended; may ask.
  // ending: the program ends, and a tournament may be kept for later.
  bool ConfirmAbort(bool ending = false);
  // The end of the program: true when it may happen now (the game is then
  // closing).
  bool MayEnd();
  void SetPlayerNames(PlayerName first, PlayerName second);
  void CheckMode(PlayMode mode);

  void PersonMoved();
  void ComputerMoved();
  // The turn passes to the opponent, or the game ends when the mover took
  // the opponent's last chip.
  void HandOver(Player mover);
  // The demo's next move, unless a stop was asked for; the turn passes
  // after each one until a side is wiped out.
  void DemoMove();
  void DemoGoesOn();
  void EndDemo();
  // The tournament's result offered to the high-score table.
  void OfferHiscore(std::uint8_t game);

  GameState state_;
  GameHistory history_;
  GameView& view_;
  GameDialogs& dialogs_;
  Records records_;
  NetworkPeer* peer_ = nullptr;
  ComputerPlayer computer_;
  PlayMode checkedMode_ = PlayMode::Single;
  GameKind kind_ = GameKind::None;
  PlayerName names_[2];

  Phase phase_ = Phase::NoGame;
  Next next_ = Next::Nothing;
  bool shown_ = false;      // the turn handed over has been shown; what follows may run
  bool advancing_ = false;  // Advance is running further up the stack
  // Requests kept until the turn being shown is over.
  bool exitAsked_ = false;
  bool demoStopAsked_ = false;
  std::optional<Square> peerMoveWaiting_;
  // The tournament was opened from a record: its result is not offered.
  bool tournamentOpened_ = false;
  // The host's second player arrived while the session was being opened,
  // before the wait for it began.
  bool secondPlayerIn_ = false;
};

}  // namespace bramblox
