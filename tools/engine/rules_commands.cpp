// Engine commands that set up the board and play and score moves.

#include <string>

#include "core/rules/chain_reaction.h"
#include "core/rules/scoring.h"
#include "core/rules/tournament_games.h"
#include "engine.h"

namespace bramblox::engine {

namespace {

Reply Error(std::string_view message) { return Reply::Failure(std::string(message)); }

// Parses every argument against its range, stopping at the first bad one.
template <std::size_t N>
std::string_view ParseAll(Arguments args, const long long (&ranges)[N][2], long long (&values)[N]) {
  // The number of arguments is not checked here: callers must make sure there are at least N.
  // After an error the values from the bad argument on are left unset, so they may be used only
  // when the result is empty.
  for (std::size_t i = 0; i < N; ++i) {
    const NumberArgument number = ParseNumber(args[i], ranges[i][0], ranges[i][1]);
    if (!number.error.empty()) return number.error;
    values[i] = number.value;
  }
  return {};
}

Reply Variant(Engine& engine, Arguments args) {
  if (args.size() != 1) return Error(kSyntaxError);
  const NumberArgument game = ParseNumber(args[0], 1, 7);
  if (!game.error.empty()) return Error(game.error);
  // The commands that set up the position change a copy and hand it over whole through SetUp(), so
  // one that fails on the way leaves the engine's state untouched.
  GameState s = engine.state;
  s.Progress.SetGame(static_cast<std::uint8_t>(game.value));
  engine.SetUp(s);
  return Reply::Success();
}

void SetTallies(Position& position, std::uint8_t value) {
  // Players are numbered from 1, so slot 0 of these arrays is left alone.
  for (int p = 1; p <= 2; ++p) position.ChipTotal[p] = position.CellTotal[p] = value;
}

Reply ClearBoard(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  GameState s = engine.state;
  s.Position.Field.Clear();
  s.Position.MoveNumber = s.TotalMoves = s.Position.Captured = 0;
  s.Position.Score[1] = s.Position.Score[2] = 0;
  SetTallies(s.Position, 0);
  engine.SetUp(s);
  return Reply::Success();
}

Reply StartPos(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  GameState s = engine.state;
  // The layout depends on the game number, so variant has to come before startpos to have a say in
  // it. Unlike clear_board, this command does not itself reset the total moves, the captured count
  // or the scores.
  PutStartingChips(s.Position.Field, s.Progress.Game());
  SetTallies(s.Position, 1);
  s.Position.MoveNumber = 0;
  engine.SetUp(s);
  return Reply::Success();
}

long long BoardChips(const TField& field) {
  long long chips = 0;
  for (const TCell& cell : field.Cells) chips += cell.Chips;
  return chips;
}

Reply Setup(Engine& engine, Arguments args) {
  if (args.size() != 4) return Error(kSyntaxError);
  static constexpr long long kRanges[4][2] = {{1, kColumns}, {1, kRows}, {0, 2}, {0, 255}};
  long long v[4];
  if (const auto error = ParseAll(args, kRanges, v); !error.empty()) return Error(error);
  // So "setup 3 4 0 5" and "setup 3 4 1 0" are both refused, while "setup 3 4 0 0" empties the
  // square.
  if ((v[2] == 0) != (v[3] == 0)) return Error(kInvalidArgument);  // an owner exactly when chips
  GameState s = engine.state;
  TCell& cell = s.Position.Field.at(static_cast<int>(v[0]), static_cast<int>(v[1]));
  // The new chips replace those on the square, so the old ones are taken off the sum first. With
  // 40 chips on the board and 3 on the square, setting 5 is judged as 40 - 3 + 5 = 42.
  if (BoardChips(s.Position.Field) - cell.Chips + v[3] > kMostChipsOnBoard) return Error(kInvalidArgument);
  cell = {static_cast<std::uint8_t>(v[2]), static_cast<std::uint8_t>(v[3])};
  engine.SetUp(s);
  return Reply::Success();
}

Reply Place(Engine& engine, Arguments args) {
  if (args.size() != 3 && args.size() != 4) return Error(kSyntaxError);
  // The fourth argument can only be this word, so below its mere presence, args.size() == 4,
  // stands for the choice.
  if (args.size() == 4 && args[3] != "display") return Error(kSyntaxError);
  static constexpr long long kRanges[3][2] = {{1, kColumns}, {1, kRows}, {1, 2}};
  long long v[3];
  // Only the three numbers are parsed; the optional word has no range.
  if (const auto error = ParseAll(args.first(3), kRanges, v); !error.empty()) return Error(error);
  // Room for the chip is checked before PlaceChip(). Unlike play, this command does not look at
  // who owns the square.
  if (!BoardHasRoomFor(engine.state.Position.Field, 1)) return Error(kInvalidArgument);
  GameState s = engine.state;
  PlaceChip(s, static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<Player>(v[2]), args.size() == 4);
  engine.SetUp(s);
  return Reply::Success();
}

// Plays a real turn through the game's PlayTurn(), where place edits a copied state and sets it
// up. The state is therefore only read here, for the checks made beforehand.
Reply Play(Engine& engine, Arguments args) {
  if (args.size() != 3) return Error(kSyntaxError);
  static constexpr long long kRanges[3][2] = {{1, kColumns}, {1, kRows}, {1, 2}};
  long long v[3];
  if (const auto error = ParseAll(args, kRanges, v); !error.empty()) return Error(error);
  const GameState& s = engine.state;
  const int column = static_cast<int>(v[0]);
  const int row = static_cast<int>(v[1]);
  const auto player = static_cast<Player>(v[2]);
  const std::uint8_t owner = s.Position.Field.at(column, row).Owner;
  // Owner 0 is an empty square, open to both players. This test comes before the one for room, so
  // on a full board a move onto the opponent's square is still answered as illegal.
  if (owner != 0 && owner != player) return Error(kIllegalMove);
  if (!BoardHasRoomFor(s.Position.Field, 1)) return Error(kInvalidArgument);
  const Square square{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
  // Player 1's counters at their end leave the move unplayed, as a record
  // holding it is refused.
  if (engine.game.PlayTurn(player, square).moves.empty()) return Error(kIllegalMove);
  return Reply::Success();
}

Reply Set(Engine& engine, Arguments args) {
  if (args.size() != 2) return Error(kSyntaxError);
  const std::string_view key = args[0];
  const bool isScore = key == "score1" || key == "score2";
  const bool isCounter = key == "move_number" || key == "total_moves" || key == "captured";
  if (!isScore && !isCounter) return Error(kInvalidArgument);
  // The range follows the type of the field being set: scores are signed 32-bit, counters unsigned
  // 16-bit. The casts below therefore lose nothing; "set captured 70000" is refused instead of
  // wrapping to 4464.
  const NumberArgument value =
      isScore ? ParseNumber(args[1], INT32_MIN, INT32_MAX) : ParseNumber(args[1], 0, UINT16_MAX);
  if (!value.error.empty()) return Error(value.error);
  GameState s = engine.state;
  // The key was checked above, so exactly one of these five lines applies.
  if (key == "score1") s.Position.Score[1] = static_cast<std::int32_t>(value.value);
  if (key == "score2") s.Position.Score[2] = static_cast<std::int32_t>(value.value);
  if (key == "move_number") s.Position.MoveNumber = static_cast<std::uint16_t>(value.value);
  if (key == "total_moves") s.TotalMoves = static_cast<std::uint16_t>(value.value);
  if (key == "captured") s.Position.Captured = static_cast<std::uint16_t>(value.value);
  engine.SetUp(s);
  return Reply::Success();
}

Reply State(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  const GameState& s = engine.state;
  std::string out = "game=" + std::to_string(s.Progress.Game());
  out += " move_number=" + std::to_string(s.Position.MoveNumber);
  out += " total_moves=" + std::to_string(s.TotalMoves);
  out += " captured=" + std::to_string(s.Position.Captured);
  out += " score1=" + std::to_string(s.Position.Score[1]);
  out += " score2=" + std::to_string(s.Position.Score[2]);
  out += " chips1=" + std::to_string(s.Position.ChipTotal[1]);
  out += " cells1=" + std::to_string(s.Position.CellTotal[1]);
  out += " chips2=" + std::to_string(s.Position.ChipTotal[2]);
  out += " cells2=" + std::to_string(s.Position.CellTotal[2]);
  return Reply::Success(out);
}

Reply FieldRows(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const TCell& cell = engine.state.Position.Field.at(c, r);
      if (c > 1) out += ' ';
      // Each square is written as owner:chips, so one where player 1 has three chips reads 1:3.
      // The column comes first in at(), though the output runs row by row.
      out += std::to_string(cell.Owner) + ':' + std::to_string(cell.Chips);
    }
    out += '\n';
  }
  return Reply::Success(out);
}

// Red squares as R, r or "r." by height; blue as B, b; a full square shows
// its count.
Reply ShowBoard(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  // The heading's digits stand above the first character of each square: a row begins with its
  // number and a space, and each square then takes three characters, the first of them a space.
  std::string out = "   1  2  3  4  5  6  7  8  9\n";
  for (int r = 1; r <= kRows; ++r) {
    out += std::to_string(r) + ' ';
    for (int c = 1; c <= kColumns; ++c) {
      const TCell& cell = engine.state.Position.Field.at(c, r);
      out += ' ';
      if (cell.Owner == 0) {
        out += " .";
      } else {
        out += cell.Owner == 1 ? 'r' : 'b';
        // One character is kept for the count so that the columns stay aligned: player 1's square
        // shows r9 with nine chips and r+ with ten or more.
        out += cell.Chips <= 9 ? static_cast<char>('0' + cell.Chips) : '+';
      }
    }
    out += '\n';
  }
  return Reply::Success(out);
}

constexpr Command kRulesCommands[] = {
    {"variant", Variant},   {"clear_board", ClearBoard},
    {"startpos", StartPos}, {"setup", Setup},
    {"place", Place},       {"play", Play},
    {"set", Set},           {"state", State},
    {"field", FieldRows},   {"showboard", ShowBoard},
};

}  // namespace

// The limit itself is allowed: a board that reaches exactly kMostChipsOnBoard with the added chips
// still has room.
bool BoardHasRoomFor(const TField& field, long long chips) { return BoardChips(field) + chips <= kMostChipsOnBoard; }

std::span<const Command> RulesCommands() { return kRulesCommands; }

}  // namespace bramblox::engine
