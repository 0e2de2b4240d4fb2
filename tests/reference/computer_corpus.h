#pragma once
// Positions for checking and timing the computer player, one a line, and the
// record of what a move from each of them must give.
//
// Position line: game mover move_number seed score1 score2, then the 54
// squares in board order, each as its owner digit followed by its chips.
// Result line: index column row captured chips1 cells1 chips2 cells2 score1
// score2 move_number total_moves next_draw, then the 54 squares.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/game_state.h"

namespace bramblox::corpus {

struct Position {
  std::uint8_t game = 1;
  Player mover = 1;
  std::uint16_t moveNumber = 0;
  std::uint32_t seed = 0;
  std::int32_t score[3]{};
  TField field{};
};

std::string FormatPosition(const Position& position);
std::optional<Position> ParsePosition(std::string_view line);

// Reads the next number of a data line, after any spaces; false when there
// is none.
template <class T>
bool ReadNumber(std::string_view& rest, T& value) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error != std::errc{}) return false;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  return true;
}

// The non-empty lines of a file that do not start with '#'.
std::vector<std::string> ReadDataLines(const std::string& path);
std::vector<Position> LoadPositions(const std::string& path);

// Puts the position into a fresh state (tallies counted, generator seeded).
void SetUp(GameState& state, const Position& position);

// One move as the engine's genmove plays it: player 1's counters go up first,
// the move is chosen and played by the given player function, then scored.
template <class MoveFunction>
std::optional<Square> GenMove(GameState& state, Player mover, MoveFunction&& move);

// What a move left: the square, the board and every counter, and the next
// number the generator would give (so the number of draws is checked too).
std::string FormatResult(std::size_t index, Square square, GameState& state);

}  // namespace bramblox::corpus

#include "core/computer/look_ahead.h"
#include "core/rules/scoring.h"

namespace bramblox::corpus {

template <class MoveFunction>
std::optional<Square> GenMove(GameState& state, Player mover, MoveFunction&& move) {
  if (!HasOpenSquare(state.Position.Field, mover)) return std::nullopt;
  if (mover == 1) {
    ++state.Position.MoveNumber;
    ++state.TotalMoves;
  }
  const std::optional<Square> square = move(state, mover);
  AddMoveScore(state.Position, mover);
  return square;
}

}  // namespace bramblox::corpus
