#pragma once
// One game and everything that runs it: the position, the checked play mode,
// the players' names and what the game is doing now. Every front end (the
// window, the engine tool, the tests) drives the game through this object
// alone, by the verbs below; every move, whoever makes it, is played at once
// by its one path and handed to the front end as a record to show. What
// follows a move (the computer's answer, the turn passing, the end of a game)
// waits until the front end has shown it.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "core/computer/skill_levels.h"
#include "core/game/computer_thinker.h"
#include "core/game/free_game.h"
#include "core/game/front_end.h"
#include "core/game/game_history.h"
#include "core/game/game_mode.h"
#include "core/game/game_phase.h"
#include "core/game/game_record.h"
#include "core/game/mode_flow.h"
#include "core/game/moves.h"
#include "core/game/network_peer.h"
#include "core/game/question.h"
#include "core/game/records_offer.h"
#include "core/rules/game_state.h"

namespace bramblox {

// Why a turn cannot be taken back, or played again, now.
enum class HistoryRefusal : std::uint8_t {
  NotInThisGame,  // the tournament (its results stay earned), network play
  Busy,           // a turn is being shown, the demo plays, the program ends
  NothingThere,   // no turn to take back (or to play again)
};

// The game's mode (game_mode.h) decides what differs between the kinds of
// game; the controller runs the flow they share and offers the mode its
// verbs (ModeFlow).
class GameController : private ModeFlow {
 public:
  // What the game is doing: its one state (game_phase.h).
  using Phase = GamePhase;

  GameController(GameView& view, GameDialogs& dialogs, Records records);
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  const GameState& State() const override { return state_; }
  // Asking while a question is open; the phase it was put in goes on
  // beneath it (a turn shown, a peer's move played), and what follows waits
  // for the answer.
  Phase CurrentPhase() const { return question_ ? Phase::Asking : phase_; }
  // The question put to the front end and not yet answered.
  const std::optional<Question>& OpenQuestion() const { return question_; }
  GameKind Kind() const { return mode_->Kind(); }
  PlayMode CheckedMode() const { return checkedMode_; }
  const PlayerName& Name(Player player) const { return names_[player == 2 ? 1 : 0]; }
  // A game is under way: moves may still come.
  bool GameActive() const;
  // A tournament whose result counts is under way past its first move: the
  // one ending the program keeps (GameView::KeepTournament), and the one a
  // web page keeps when it is left, where nothing can be asked.
  bool TournamentToKeep() const;
  bool DemoRunning() const { return phase_ == Phase::Demo; }
  bool NetworkGame() const { return Mode().OverNetwork(); }
  // What the front end offers now: a click on the field (it also stops the
  // demo), and the commands that start a game (greyed while a turn is shown
  // and once the program ends).
  bool FieldEnabled() const;
  bool StartCommandsEnabled() const { return !question_ && phase_ != Phase::ShowingMove && phase_ != Phase::Closing; }
  // Taking turns back and playing them again: in a game of two people at one
  // machine (a turn each), in a free game against the computer (the person's
  // turn with the computer's answer; taken back also while it thinks), and
  // for the engine's moves outside any game. Nothing when allowed.
  std::optional<HistoryRefusal> UndoRefusal() const;
  std::optional<HistoryRefusal> RedoRefusal() const;
  bool CanUndo() const { return !UndoRefusal(); }
  bool CanRedo() const { return !RedoRefusal(); }
  // Stepping through the game's turns, a step of Undo at a time: in an
  // opened game of any kind, finished or not, and in a game that takes turns
  // back; not in network play, the demo or a tournament being played. Nothing
  // when allowed: back covers the start too, forward the end.
  std::optional<HistoryRefusal> StepBackRefusal() const;
  std::optional<HistoryRefusal> StepForwardRefusal() const;
  bool CanStepBack() const { return !StepBackRefusal(); }
  bool CanStepForward() const { return !StepForwardRefusal(); }
  // An opened game that takes no turns back, stepped back from where it
  // stands: it is only looked at, and the field takes no click until it is
  // back there, since a move here would make it another game.
  bool LookingOnly() const;
  // Which step of the game's history the position stands at, for the front
  // end's "move N of M": the steps played up to it and in the whole line kept.
  struct StepCount {
    std::size_t shown = 0;
    std::size_t total = 0;
  };
  StepCount ShownStep() const;

  // The position for the engine's commands that set up a board and its
  // counters; the game's own flow is not touched.
  GameState& EditPosition() { return state_; }
  // Who chooses the computer's squares in PlayTurn: level 0, the stated
  // player, unless a front end sets another.
  void SetComputerPlayer(ComputerPlayer player) { computer_ = player; }
  ComputerPlayer Computer() const { return computer_; }
  // The network session of a network game; none at one machine.
  void AttachPeer(NetworkPeer* peer) { peer_ = peer; }
  // Who chooses the computer's turns of a free game; with none the
  // controller chooses them itself, at once.
  void AttachThinker(ComputerThinker* thinker) { thinker_ = thinker; }
  // The free game last chosen, which "New game" starts again.
  const FreeGameSetup& FreeGame() const override { return freeGame_; }

  // Commands.
  void NewGame();                  // the checked mode again
  void ChooseMode(PlayMode mode);  // checks the mode and starts it
  void StartDemo();
  // A free game against the computer, as set up (a value out of range is
  // its default); it becomes the checked mode.
  void PlayAgainstComputer(const FreeGameSetup& setup);
  void StopDemo();  // the demo ends once the move in progress is shown
  // The exit command: ends the program (GameView::EndProgram), asking first
  // when a game is under way; a turn being shown is finished at once first,
  // and a notice it leads to is answered first.
  void RequestExit();
  // The window's close box: whether the window may close now (the program
  // then ends). When the give-up question is to be answered first, false:
  // the program ends on Yes by EndProgram.
  bool MayClose();

  // The last step taken back: the position, the counters, the scores, the
  // tallies, the captures, whose turn it is and the dice as they were
  // before it. False when refused, with nothing changed.
  bool Undo();
  // The step taken back last played again through the one move path, and
  // shown as a new move would be. False when refused.
  bool Redo();

  // Steps through the game; false when refused, with nothing changed. Back:
  // the position before the last step, at once. Forward: the next step
  // played again through the one move path and shown turn by turn (the
  // person's move, then the computer's answer as it was); what follows a
  // move in play (a message, the next game) does not, and the end of the
  // game is not announced again; in a free game, a step forward is Redo, the
  // answer chosen again off the window's thread. To the start or the end:
  // every step at once, the position it arrives at shown (the end as the
  // turns left it, nothing played again). A game that takes turns back is
  // then to be played on from there (a new move ends the rest, as after
  // Undo; a free game whose end is the computer's turn has it think); an
  // opened tournament and the engine's moves outside a game rest in the
  // phase they were in.
  bool StepBack();
  bool StepForward();
  bool StepToStart();
  bool StepToEnd();

  // The game written down: how it started and the turns played, dated as
  // given. A fault when it cannot be: busy, a network game, or a game not
  // played from a starting position (set up by hand).
  std::optional<RecordFault> WriteDown(GameRecord& record, std::string date) const;
  // The game written down replaces the game: played again from its start,
  // every move checked against the rules, the computer's turns of level 0
  // (and those whose draws the record does not hold) chosen again with their
  // dice, those of the stronger levels played as written and the dice rolled
  // on by their draws; then going on from where it stopped. A fault, with
  // nothing changed, when a move is not legal or the computer would have
  // played otherwise. The front end has asked about the running
  // game. A tournament opened so plays on, but its result is not offered to
  // the high-score table: the same record could be opened for try after try.
  std::optional<RecordFault> OpenRecord(const GameRecord& record);
  // The command that opens a saved game: the record checked first, so that a
  // bad one gives nothing up; then, as a start command, asking about the
  // running game; then opened as OpenRecord does. A fault to report when it
  // cannot be opened; none when it was, or when the running game goes on.
  std::optional<RecordFault> OpenGame(const GameRecord& record);
  // What a record played through sets: the game's parts that playing it
  // changes, and the names it gives. The free game's setup only where the
  // record is one: a game played through apart knows no other.
  struct OpenedGame {
    GameState state;
    GameHistory history;
    std::unique_ptr<GameMode> mode;
    std::optional<FreeGameSetup> freeGame;
    PlayerName names[2];
  };
  // Told the turns played through so far, every few hundred; false stops
  // the playing through (its answer is then Busy).
  using ReplayProgress = std::function<bool(std::size_t turns)>;
  // The record played through and checked as OpenRecord does, into opened;
  // the game itself is left as it was. Its fault, when it is refused.
  std::optional<RecordFault> PlayThrough(const GameRecord& record, OpenedGame& opened,
                                         const ReplayProgress& progress = {});
  // OpenGame of a record played through already, by PlayThrough of a game
  // of its own (CheckGameRecord, off the front end's thread).
  std::optional<RecordFault> OpenGame(std::shared_ptr<OpenedGame> opened);
  // A tournament kept when the program ended (GameView::KeepTournament),
  // opened as OpenRecord does, its result offered as usual at its end. The
  // front end makes sure that a kept tournament is resumed once.
  std::optional<RecordFault> ResumeTournament(const GameRecord& record);
  // Why the game cannot be written down now; nothing when it can.
  std::optional<RecordFault> WriteDownRefusal() const;

  // The answers to the open question (question.h); false, with nothing
  // changed, when no question of that kind is open. Answer: Yes, or OK of
  // a notice (true); No, or a dialog cancelled (false). What the question
  // was asked for then goes on, in the order the game has it.
  bool Answer(bool yes);
  bool AnswerNames(std::string first, std::string second);
  bool AnswerRecordName(std::string name);
  // The turn being shown is over at once (the front end draws its end) and
  // what follows it runs, as a command given meanwhile wants.
  void FinishShowing();

  // A person's click on a square (the front end has found the square). False
  // when it was ignored: no game, not this person's turn, a square closed to
  // the person or the opponent's square. During the demo it stops the demo.
  bool ClickSquare(Square square);
  // The front end has shown the turn it was handed.
  void AnimationEnded();
  // The thinker's answer: the computer's turn played and shown. False when
  // it was dropped: its request was given up, or it was stopped.
  bool ComputerChose(const ComputerChoice& choice);

  // The network session's events: the opening is over; a player joined (or,
  // as the session opened, the local player was added); a remote player
  // left; a move came from the peer, played only when it is in turn and
  // legal, after the turn being shown (or the opening of the session) if one
  // is.
  void SessionOpeningEnded(const SessionOpening& opening);
  void PeerJoined(const std::string& name, bool remote);
  void PeerLeft(const std::string& name);
  void PeerMoved(int column, int row);
  // The local side closed the session: a network game under way ends, with
  // nothing to tell.
  void SessionClosed();
  // The host gives up waiting for its second player: no game starts, the
  // session stays open.
  void CancelWaiting();

  // Steps for front ends that run a game their own way (the engine).
  // A tournament from game 1.
  void StartTournament();
  // The connection step asked for (Connecting); once it is over, the game
  // from the corners when both players are in, the host's wait for its
  // second player, or, when cancelled or failed (the error shown), the game
  // before as it was.
  void OpenNetworkSession();
  void BeginNetworkGame();
  // The one path of every move. The mover's turn: player 1's move counted,
  // then the given square, or the square the computer chooses (moves times,
  // for the computer's double move), played, sent to the peer when it is the
  // local player's move in a network game, and the turn scored once. Nothing
  // is shown. No move, and nothing changed, when the computer's seat has no
  // square it may play (HasLegalSquare: player 1 off a closed border too).
  TurnRecord PlayTurn(Player mover, std::optional<Square> given, int moves = 1);
  // The computer's turn in single play: player 2's move, or two in the games
  // that give it two, scored once.
  TurnRecord ComputerTurn() override;

 private:
  // What follows the turn being shown.
  enum class Next : std::uint8_t {
    Nothing,
    PersonsTurn,    // the mode's, after a person's (or the peer's) move
    ComputersTurn,  // the mode's, after the computer's turn
    GameEnds,       // the peer left while the move was shown
    StepGoesOn,     // a step forward: its next turn, or the phase it rests in
  };

  // The verbs and state the modes use (mode_flow.h).
  GameState& StateInPlay() override { return state_; }
  const GameHistory& History() const override { return history_; }
  Phase PhaseNow() const override { return phase_; }
  GameView& View() override { return view_; }
  void SetPhase(Phase phase) override;

  // Questions. The answer as the verbs bring it: yes, and the names typed.
  struct Reply {
    bool yes = false;
    std::string texts[2];
  };
  using Then = std::function<void(const Reply&)>;
  // Puts the question; then runs with its answer. The caller returns at
  // once after it: the answer may come before Ask returns.
  void Put(Question question, Then then);
  // A notice with one OK button; then runs once it is answered.
  void Tell(GameMessage message, std::function<void()> then = {}) override;
  // The open question answered: it is closed and what it was asked for
  // goes on. False when none is open.
  bool Resume(const Reply& reply);
  // Runs the command once the turn being shown is over (at once) and no
  // question is open; true when it has run or waits for an answer.
  bool WhenIdle(const std::function<bool()>& command);
  // Runs the command once the open question is answered and no other is
  // open after it.
  void WhenAnswered(std::function<void()> command);
  // A turn of the history played again by the one path.
  TurnRecord PlayAgain(const HistoryTurn& turn);
  // What the game being played allows and leads to: the demo's while it
  // plays, else the mode of the game.
  const GameMode& Mode() const { return phase_ == Phase::Demo ? *demo_ : *mode_; }
  GameMode& Mode() { return phase_ == Phase::Demo ? *demo_ : *mode_; }
  // Phases in which the history may be moved along; and in which a command
  // may move it, a turn being shown finished first.
  bool HistoryIdle() const;
  bool HistoryReady() const;
  // The commands of the history carried out, once no turn is shown.
  bool UndoNow();
  bool RedoNow();
  bool PlayStepAgain() override;
  bool StepBackNow();
  bool StepToStartNow();
  bool StepForwardNow();
  bool StepToEndNow();
  // Hands the turn to the front end; what follows runs once it is shown.
  void Show(const TurnRecord& turn, Next next);
  void ShowComputerTurn(const TurnRecord& turn) override;
  // Runs what follows each turn shown, until a turn takes time or the game
  // waits for someone or for an answer.
  void Settle();
  void Follow(Next next);

  // The one path under PlayTurn: the squares come from choose, given the
  // moves left in the turn, until it gives none or the turn is played; the
  // dice as diceAfter has them, when given, once the squares are played.
  TurnRecord PlayMoves(Player mover, bool byComputer, ComputerPlayer chooser, int moves,
                       const std::function<std::optional<Square>(int)>& choose, const std::mt19937* diceAfter);

  // Stepping: why no step is offered at all; the step forward shown turn by
  // turn, and its next turn played and shown; once the steps are over, the
  // phase the game rests in and the position shown.
  std::optional<HistoryRefusal> StepsRefusal() const;
  void ShowStep() override;
  void ShowStepTurn();
  void StepGoesOn();
  void RestAfterSteps();

  // The record's turns played from its start; a fault at the first bad one.
  std::optional<RecordFault> Replay(const GameRecord& record, const ReplayProgress& progress);
  // The game played through put in place of the game and gone on with.
  std::optional<RecordFault> OpenPlayedThrough(OpenedGame opened);
  // A computer's turn of the record played as written, each square checked
  // as open to it, the dice rolled on by the turn's draws.
  std::optional<RecordFault> PlayWrittenTurn(const HistoryTurn& turn);
  // At the end of the program: the tournament kept by the front end.
  bool KeepTournament();

  void ResetCounters();
  // A new game of the mode, which becomes the checked one.
  void Start(PlayMode mode);
  void StartSingle();
  void NextTournamentGame() override;
  void StartTwoPlayers();
  // A game of two people from the corners, at one machine or over the
  // network, player 1 to move.
  void StartTwoPlayerGame(GameKind kind);
  void StartNetworkGame();
  // The free game: from the rule set's starting chips, player 1 to move.
  void StartFreeGame();
  ComputerPlayer FreeGameComputer() const { return {freeGame_.level, SeatRules::Tournament}; }
  // A person's click in turn and on a square open to the person, played.
  bool PlayPersonMove(Square square) override;
  bool PersonMayPlay(Square square) const;
  // The steps of the line after this one that the person's move there would
  // end; none when it is the line's own next move.
  std::size_t StepsDropped(Square square) const;
  void PlayComputersAnswer(std::span<const Square> squares, const std::mt19937& diceAfter) override;
  void ThinkForComputer() override;
  // The computer's choice given up: its late answer will be dropped.
  void StopThinking();
  // A free game whose computer's choice was given up for a game that did
  // not start after all: it is asked again.
  void ThinkAgainIfGivenUp();
  // Runs the command when the running game may be replaced or the program
  // ended: at once, or once the give-up question is answered Yes. ending:
  // the program ends, and a tournament may be kept for later. False when
  // it cannot be (the demo stops first, nothing is asked).
  bool ConfirmAbort(std::function<void()> command, bool ending = false);
  // The running game given up, the command run.
  void GiveUp(bool ending, const std::function<void()>& command);
  // The end of the program: true when it happens now (the game is then
  // closing); false when refused or asked.
  bool MayEnd();
  void End();
  void SetPlayerNames(PlayerName first, PlayerName second);
  void CheckMode(PlayMode mode);

  void HandOver(Player mover) override;
  // The demo from its start, the running game given up.
  void BeginDemo();
  // The demo's next move, unless a stop was asked for; the turn passes
  // after each one until a side is wiped out.
  void DemoMove();
  void DemoGoesOn() override;
  // The turn passed to the other computer; false when the demo ended.
  bool PassDemoTurn();
  void EndDemo();
  void OfferHiscore(std::uint8_t game, std::function<void()> then) override;

  GameState state_;
  GameHistory history_;
  GameView& view_;
  GameDialogs& dialogs_;
  Records records_;
  NetworkPeer* peer_ = nullptr;
  ComputerPlayer computer_;
  ComputerThinker* thinker_ = nullptr;
  FreeGameSetup freeGame_;
  PlayMode checkedMode_ = PlayMode::Single;
  // The mode of the game last started outside the demo, and the demo's.
  std::unique_ptr<GameMode> mode_;
  std::unique_ptr<GameMode> demo_;
  PlayerName names_[2];

  Phase phase_ = Phase::NoGame;
  Next next_ = Next::Nothing;
  bool shown_ = false;  // the turn handed over has been shown; what follows may run
  // The question put and what its answer goes on with; the computer's
  // answer come while it is open, played when the game goes on.
  std::optional<Question> question_;
  Then then_;
  std::optional<ComputerChoice> choiceMeanwhile_;
  bool demoStopAsked_ = false;
  std::optional<Square> peerMoveWaiting_;
  // The free game: the ticket of the computer's choice asked for, and
  // whether it was given up (the game may still go on, when the game meant
  // to replace it did not start).
  std::uint64_t ticket_ = 0;
  bool thinkingStopped_ = false;
  // The tournament was opened from a record: its result is not offered.
  bool tournamentOpened_ = false;
  // The phase a game that is only looked at returns to after a step, and
  // the turns of the step forward still to be shown.
  Phase stepRests_ = Phase::NoGame;
  std::size_t stepTurnsLeft_ = 0;
  // The phase to go back to when no session opens.
  Phase beforeOpening_ = Phase::NoGame;
};

}  // namespace bramblox
