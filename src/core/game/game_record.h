#pragma once
// A game written down as text (UTF-8), in the format of docs/game-record.md:
// how it started (the rule set, the mode, the names, the tournament's
// progress, the computer's dice) and its turns. Reading is bounded and
// checks the form only; GameController::OpenRecord checks the moves.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/front_end.h"
#include "core/game/game_history.h"

namespace bramblox {

inline constexpr int kGameRecordVersion = 2;
// The longest game, 65536 turns of the widest line, fits.
inline constexpr std::size_t kMostRecordBytes = std::size_t{4} << 20;
inline constexpr std::size_t kMostRecordLineBytes = 8192;
// The most numbers a record's turns may draw from the dice in all: 256 a
// turn of the longest game, far above what the computer draws.
inline constexpr std::uint64_t kMostRecordDraws = std::uint64_t{1} << 24;

enum class RecordMode : std::uint8_t { Free, Tournament, TwoPlayers, AgainstComputer };

struct GameRecord {
  std::uint8_t rules = 1;  // the game number, 1..7
  RecordMode mode = RecordMode::Free;
  PlayerName names[2];  // against the computer, the seat named the person's is the person's
  int level = 0;        // against the computer: its level
  std::string date;     // YYYY-MM-DD
  // The values the game started from.
  int continues = 0;
  std::uint16_t totalMoves = 0;
  std::int32_t score[2]{};
  Player toMove = 1;
  std::mt19937 dice;
  std::vector<HistoryTurn> turns;  // stepStart is the controller's, not written
};

// Why a game could not be written down, read or opened.
enum class RecordFault : std::uint8_t {
  Unreadable,      // no regular file that opens
  TooLarge,        // over kMostRecordBytes
  LineTooLong,     // a line over kMostRecordLineBytes
  Foreign,         // not a game record of this game
  NewerVersion,    // a version this program does not know
  BadText,         // not UTF-8, or control characters
  Malformed,       // a line out of place or of the wrong form
  BadValue,        // a value out of its range
  CutShort,        // turns or the end line missing
  IllegalMove,     // a move the rules do not allow, or after the game was decided
  NotTheComputer,  // the computer would not have played so with those dice
  Busy,            // a turn is being shown, the demo plays, the program ends, the opening was stopped
  NetworkGame,     // network games are not written down
  SetUpByHand,     // the game did not start from a starting position
};

// A few lowercase English words for the engine.
std::string_view RecordFaultReason(RecordFault fault);

std::string WriteGameRecord(const GameRecord& record);

struct ParsedRecord {
  std::optional<GameRecord> record;
  RecordFault fault = RecordFault::Malformed;  // when there is none
};
ParsedRecord ParseGameRecord(std::string_view text);

}  // namespace bramblox
