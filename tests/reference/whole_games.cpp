/*
 * Turns a game record into one line of text and back, and sets up the state a game starts from.
 * ParseRecord reads the fields in the order FormatRecord writes them, so the two must change
 * together; it returns nullopt for a line it cannot read to the end.
 */
#include "whole_games.h"

#include "computer_corpus.h"

namespace bramblox::games {

std::string FormatRecord(const GameRecord& r) {
  std::string out = std::to_string(r.game) + (r.style == Style::Demo ? " demo " : " single ") + std::to_string(r.seed) +
                    ' ' + std::to_string(r.squares.size()) + ' ' + std::to_string(r.score[1]) + ' ' +
                    std::to_string(r.score[2]) + ' ' + std::to_string(r.nextDraw);
  for (const Square s : r.squares) {
    out += ' ';
    out += static_cast<char>('0' + s.Column);
    out += static_cast<char>('0' + s.Row);
  }
  return out;
}

std::optional<GameRecord> ParseRecord(std::string_view line) {
  GameRecord r;
  unsigned game = 0;
  std::size_t plies = 0;
  if (!corpus::ReadNumber(line, game) || game < 1 || game > 7) return std::nullopt;
  r.game = static_cast<std::uint8_t>(game);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  if (line.starts_with("demo ")) {
    r.style = Style::Demo;
  } else if (line.starts_with("single ")) {
    r.style = Style::Single;
  } else {
    return std::nullopt;
  }
  // The space after the style word is left in front of the seed.
  line.remove_prefix(line.find(' '));
  if (!corpus::ReadNumber(line, r.seed) || !corpus::ReadNumber(line, plies) || !corpus::ReadNumber(line, r.score[1]) ||
      !corpus::ReadNumber(line, r.score[2]) || !corpus::ReadNumber(line, r.nextDraw)) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < plies; ++i) {
    if (line.size() < 3 || line[0] != ' ') return std::nullopt;
    const int column = line[1] - '0';
    const int row = line[2] - '0';
    // Also turns away characters that are not digits, whose distance from '0' lies off the field.
    if (!OnField(column, row)) return std::nullopt;
    r.squares.push_back({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
    line.remove_prefix(3);
  }
  // Squares beyond the stated plies make the line invalid, just as too few do.
  if (!line.empty()) return std::nullopt;
  return r;
}

void StartGame(GameState& state, std::uint8_t game, std::uint32_t seed) {
  state = GameState{};
  state.Progress.SetGame(game);
  PutStartingChips(state.Position.Field, game);
  // Set directly to one chip on one square each, not counted, so this must change with what
  // PutStartingChips lays down.
  for (int p = 1; p <= 2; ++p) state.Position.ChipTotal[p] = state.Position.CellTotal[p] = 1;
  state.Random.seed(seed);
}

}  // namespace bramblox::games
