/*
 * Turns positions into lines of text and back, loads them into a game state and writes down what a
 * move from them left. ParsePosition reads back what FormatPosition writes, with AppendField
 * giving the squares in the form it expects. From a file the way leads through ReadDataLines and
 * ParsePosition to SetUp; after the move FormatResult makes the result line. FormatResult also
 * draws from the state's generator, so it has to come last.
 */
#include "computer_corpus.h"

#include <charconv>
#include <fstream>

namespace bramblox::corpus {

namespace {

// A square of owner 1 with 12 chips is written as 112 after a space: the owner is one digit, the
// rest is the count.
void AppendField(std::string& out, const TField& field) {
  for (const TCell& cell : field.Cells) {
    out += ' ';
    out += std::to_string(cell.Owner);
    out += std::to_string(cell.Chips);
  }
}

}  // namespace

std::string FormatPosition(const Position& p) {
  std::string out = std::to_string(p.game) + ' ' + std::to_string(p.mover) + ' ' + std::to_string(p.moveNumber) + ' ' +
                    std::to_string(p.seed) + ' ' + std::to_string(p.score[1]) + ' ' + std::to_string(p.score[2]);
  AppendField(out, p.field);
  return out;
}

std::optional<Position> ParsePosition(std::string_view line) {
  Position p;
  unsigned game = 0, mover = 0;
  if (!ReadNumber(line, game) || !ReadNumber(line, mover) || !ReadNumber(line, p.moveNumber) ||
      !ReadNumber(line, p.seed) || !ReadNumber(line, p.score[1]) || !ReadNumber(line, p.score[2])) {
    return std::nullopt;
  }
  if (game < 1 || game > 7 || (mover != 1 && mover != 2)) return std::nullopt;
  p.game = static_cast<std::uint8_t>(game);
  p.mover = static_cast<Player>(mover);
  // Each square: the owner digit, then the chip count (10 or more only after
  // a stopped chain).
  for (TCell& cell : p.field.Cells) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.size() < 2 || line.front() < '0' || line.front() > '2') return std::nullopt;
    const auto owner = static_cast<std::uint8_t>(line.front() - '0');
    line.remove_prefix(1);
    unsigned chips = 0;
    // Checked before the cast to a byte, where 300 would turn into 44.
    if (!ReadNumber(line, chips) || chips > 255) return std::nullopt;
    cell = {owner, static_cast<std::uint8_t>(chips)};
  }
  return p;
}

std::vector<std::string> ReadDataLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.front() != '#') lines.push_back(line);
  }
  return lines;
}

std::vector<Position> LoadPositions(const std::string& path) {
  std::vector<Position> positions;
  for (const std::string& line : ReadDataLines(path)) {
    // Lines that do not parse are skipped, so a position's index can be lower than that of its
    // line.
    if (auto p = ParsePosition(line)) positions.push_back(*p);
  }
  return positions;
}

// The state is reset first and the tallies are counted last, from the field just copied. The mover
// is not stored; the caller passes it to GenMove.
void SetUp(GameState& state, const Position& p) {
  state = GameState{};
  state.Position.Field = p.field;
  state.Progress.SetGame(p.game);
  state.Position.MoveNumber = state.TotalMoves = p.moveNumber;
  state.Position.Score[1] = p.score[1];
  state.Position.Score[2] = p.score[2];
  state.Random.seed(p.seed);
  CountTallies(state.Position);
}

std::string FormatResult(std::size_t index, Square square, GameState& state) {
  std::string out = std::to_string(index) + ' ' + std::to_string(square.Column) + ' ' + std::to_string(square.Row);
  // A braced list is evaluated from left to right, so the draw happens last; it advances the
  // generator, which is why state is not const.
  for (const long long value :
       {static_cast<long long>(state.Position.Captured), static_cast<long long>(state.Position.ChipTotal[1]),
        static_cast<long long>(state.Position.CellTotal[1]), static_cast<long long>(state.Position.ChipTotal[2]),
        static_cast<long long>(state.Position.CellTotal[2]), static_cast<long long>(state.Position.Score[1]),
        static_cast<long long>(state.Position.Score[2]), static_cast<long long>(state.Position.MoveNumber),
        static_cast<long long>(state.TotalMoves), static_cast<long long>(state.Random())}) {
    out += ' ' + std::to_string(value);
  }
  AppendField(out, state.Position.Field);
  return out;
}

}  // namespace bramblox::corpus
