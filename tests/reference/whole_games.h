#pragma once
// Whole self-played games of every tournament game, for checking and timing
// the computer player on everything a game is made of. A game is played in
// one of two styles from its starting position with one seeded generator:
// as the demo plays (both players by the demo's step, one move a turn) or as
// single play (player 1 by the demo's step, player 2 by the computer's turn
// of single play, two moves in the games that give it two). Two computers
// can repeat positions for thousands of moves, so a game stops at kPlyLimit.
//
// Record line: game style seed plies score1 score2 next_draw, then the
// squares played, each as its column digit followed by its row digit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/moves.h"
#include "core/rules/game_state.h"
#include "core/rules/tournament_games.h"
#include "reference/reference_player.h"

namespace bramblox::games {

enum class Style : std::uint8_t { Demo, Single };

inline constexpr int kPlyLimit = 300;
// Seeds 1..30 play the demo's style, 31..60 single play's, in every game
// (in games 1 to 5 the computer's turn is one move, as the demo's step is).
inline constexpr std::uint32_t kGamesPerStyle = 30;

struct GameRecord {
  std::uint8_t game = 1;
  Style style = Style::Demo;
  std::uint32_t seed = 0;
  std::vector<Square> squares;  // every move, in the order played
  std::int32_t score[3]{};
  std::uint32_t nextDraw = 0;  // what the generator gives next: the draws made are checked too
};

std::string FormatRecord(const GameRecord& record);
std::optional<GameRecord> ParseRecord(std::string_view line);

// A fresh state at the start of the game, as a new game sets it up.
void StartGame(GameState& state, std::uint8_t game, std::uint32_t seed);

// Plays the game to its end or to the ply limit. step(state, mover) plays one
// move of the demo's step (counted, played, scored) and turn(state) the
// computer's turn of single play; both give the squares played.
template <class Step, class Turn>
GameRecord PlayGame(std::uint8_t game, Style style, std::uint32_t seed, Step&& step, Turn&& turn) {
  GameState state;
  StartGame(state, game, seed);
  GameRecord record{game, style, seed, {}, {}, 0};
  Player mover = 1;
  while (static_cast<int>(record.squares.size()) < kPlyLimit) {
    const TurnMoves played = style == Style::Single && mover == 2 ? turn(state) : step(state, mover);
    for (int i = 0; i < played.count; ++i) record.squares.push_back(played.moves[i]);
    if (played.count == 0 || state.Position.ChipTotal[Opponent(mover)] == 0) break;
    mover = Opponent(mover);
  }
  record.score[1] = state.Position.Score[1];
  record.score[2] = state.Position.Score[2];
  record.nextDraw = static_cast<std::uint32_t>(state.Random());
  return record;
}

// The records of every game of both styles, in file order.
template <class Step, class Turn>
std::vector<GameRecord> PlayAllGames(Step&& step, Turn&& turn) {
  std::vector<GameRecord> records;
  for (int game = 1; game <= 7; ++game) {
    for (std::uint32_t seed = 1; seed <= 2 * kGamesPerStyle; ++seed) {
      const Style style = seed <= kGamesPerStyle ? Style::Demo : Style::Single;
      records.push_back(PlayGame(static_cast<std::uint8_t>(game), style, seed, step, turn));
    }
  }
  return records;
}

}  // namespace bramblox::games
