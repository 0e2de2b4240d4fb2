#pragma once
// The turns of the game being played, for taking them back and playing them
// again, and for writing the game down. Each turn keeps its input (the mover,
// the squares, whether the computer chose them) and the position before it;
// an undo step is a turn of a person with the computer's answer, if any.
//
// Memory: a turn's input is 8 bytes, its position about 140; the computer's
// dice (std::mt19937, some 5 KB) are kept only before the computer's turns,
// since no other turn draws from them. Positions are kept for the last
// kUndoTurns turns, inputs for at most kMostTurns; a game longer than that
// goes on with its history started again from where it stands. The turns
// taken back keep the positions after them, dice likewise, so that the end
// of the redo line is reached without playing it again.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "core/computer/skill_levels.h"
#include "core/rules/game_state.h"

namespace bramblox {

struct HistoryTurn {
  Player mover = 0;
  bool byComputer = false;  // the computer chose the squares: replayed by choosing again
  bool stepStart = true;    // an undo step begins here (false for the computer's answer)
  std::uint8_t count = 0;   // moves played: 1, or 2 for the computer's double move
  Square squares[2]{};
  ComputerPlayer computer{};  // who chose them, when the computer did
  // The numbers the computer's choice drew from the dice, when known: a
  // record's turn played without choosing again rolls the dice on as far.
  std::optional<std::uint16_t> draws{};
  bool operator==(const HistoryTurn&) const = default;
};

class GameHistory {
 public:
  static constexpr std::size_t kUndoTurns = 4096;
  static constexpr std::size_t kMostTurns = 65536;

  // No turns: the game starts from the state as it stands.
  void Start(const GameState& state);
  // Nothing kept (the demo plays).
  void Clear();

  // The state is where the history left it: no board, counter or dice was
  // set by hand since (whose turn it is is the controller's, set between
  // turns, and not compared).
  bool Follows(const GameState& state) const;
  // Around every turn of the one move path. BeginTurn starts the history
  // again when the state no longer follows it.
  void BeginTurn(const GameState& state, bool byComputer);
  // The turn played. The same input as the redo line's next turn from the
  // same position is that turn played again: the line goes on; any other
  // ends it.
  void EndTurn(const HistoryTurn& turn, const GameState& after);

  bool CanUndo() const;
  bool CanRedo() const { return next_ < turns_.size(); }
  // Puts back the state before the last step; its turns become the redo line.
  void Undo(GameState& state);
  // Puts the state at the end of the redo line, as its turns left it (whose
  // turn it is excepted: the controller's), the turns played. False, with
  // nothing changed, when there is no line taken back to go to.
  bool RedoToEnd(GameState& state);
  // The turns of the redo line's next step, and the whole line.
  std::span<const HistoryTurn> RedoStep() const;
  std::span<const HistoryTurn> RedoLine() const { return std::span(turns_).subspan(next_); }
  // The dice after the redo line's next turn, kept when the computer played
  // it: with them the turn is played again as it was, not chosen anew.
  const std::mt19937* RedoDiceAfter() const;

  // For writing the game down: the state it started from, and its turns.
  const GameState& StartState() const { return start_; }
  std::span<const HistoryTurn> Played() const { return std::span(turns_).first(next_); }

 private:
  // Where a turn leaves the game, the dice aside (kept only where they
  // change): the position and the session's count of moves. The tournament's
  // progress stays as the history started: a change ends it (Follows).
  struct Standing {
    Position position;
    std::uint16_t totalMoves = 0;
  };
  struct Snapshot {
    Standing at;
    std::unique_ptr<const std::mt19937> dice;  // before a computer's turn only
  };
  static Standing Take(const GameState& state);
  static void Put(const Standing& standing, GameState& state);
  // The same game, whoever is to move.
  static bool SameGame(const Standing& a, const Standing& b);

  GameState start_;
  std::vector<HistoryTurn> turns_;  // played up to next_, then the redo line
  std::size_t next_ = 0;
  // The positions before turns_[next_ - snapshots_.size() .. next_).
  std::deque<Snapshot> snapshots_;
  // The positions after the redo line's turns, the next turn's last; dice
  // after the computer's turns only, as no other turn rolls them.
  std::vector<Snapshot> redoAfter_;
  std::optional<Snapshot> pending_;  // taken by BeginTurn
  // Where the history left the game, to tell a position set by hand.
  Standing end_;
  std::mt19937 endDice_;
};

}  // namespace bramblox
