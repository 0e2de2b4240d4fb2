#pragma once
// What the game asks a person, as a value. The controller puts one question
// at a time to the front end (GameView::Ask) and waits for its answer in a
// phase of its own (GameController::Phase::Asking); the answer comes back
// through one of the controller's verbs:
//
//   Answer(true)            Yes, or OK of a notice
//   Answer(false)           No, or Cancel (the dialog's close box)
//   AnswerNames(a, b)       OK of the two-player names dialog, the names typed
//   AnswerRecordName(name)  OK of the record holder's name dialog
//
// Nothing the front end shows meanwhile blocks the controller: a turn shown
// beneath, a computer's choice or a peer's move arriving meanwhile land in
// the one known state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "core/records/save_failure.h"
#include "core/rules/field.h"

namespace bramblox {

// Who a player is, where the game names the player itself; a typed name
// otherwise.
enum class NameRole : std::uint8_t { Typed, Person, Computer, FirstComputer, SecondComputer };
struct PlayerName {
  NameRole role = NameRole::Typed;
  std::string typed;  // UTF-8, for a typed name
  bool operator==(const PlayerName&) const = default;
};

// What the game tells the player in single play and in a free game against
// the computer.
enum class GameMessage : std::uint8_t {
  GameWon,         // the computer's chips are all taken
  TournamentWon,   // game 7 won
  ReplayOffered,   // a game lost with a continue left: played again
  TournamentLost,  // lost with no continue left
  GameLost,        // a free game lost
};

// Whether the running game may be given up: Yes or No, No the default.
struct GiveUpQuestion {
  // The program ends during a tournament whose result counts: on Yes the
  // front end keeps it for the next start (GameView::KeepTournament), and
  // says so in the question.
  bool tournamentKept = false;
  bool operator==(const GiveUpQuestion&) const = default;
};

// A move played from an earlier step ends the game's line after it: the
// steps that would be lost, more than one. Yes plays the move; No keeps
// the line, nothing played.
struct DropRestQuestion {
  std::size_t steps = 0;
  bool operator==(const DropRestQuestion&) const = default;
};

// The names of two players at one machine: AnswerNames, or Answer(false).
struct TwoPlayerNamesQuestion {
  bool operator==(const TwoPlayerNamesQuestion&) const = default;
};

// The tournament's result enters the high-score table at rank: the record
// holder's name, AnswerRecordName, or Answer(false) (the result not entered).
struct RecordHolderQuestion {
  std::int32_t points = 0;
  std::uint16_t moves = 0;
  std::uint8_t game = 0;
  int rank = 0;
  bool operator==(const RecordHolderQuestion&) const = default;
};

// Notices with one OK button: what follows waits for it.
struct MessageNotice {
  GameMessage message{};
  bool operator==(const MessageNotice&) const = default;
};
// A game of two people is decided.
struct WinnerNotice {
  Player winner = 0;
  PlayerName name;
  bool operator==(const WinnerNotice&) const = default;
};
// A tournament opened from a saved game: its result will not count in the
// high-score table, since the same file could be opened for try after try.
struct OpenedTournamentNotice {
  bool operator==(const OpenedTournamentNotice&) const = default;
};
// The records could not be saved; the entry stays in the table for the run.
struct UnsavedRecordsNotice {
  SaveFailure failure;
  bool operator==(const UnsavedRecordsNotice&) const = default;
};

using Question = std::variant<GiveUpQuestion, DropRestQuestion, TwoPlayerNamesQuestion, RecordHolderQuestion,
                              MessageNotice, WinnerNotice, OpenedTournamentNotice, UnsavedRecordsNotice>;

}  // namespace bramblox
