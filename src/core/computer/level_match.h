#pragma once
// One game between two computer levels from a tournament game's starting
// position, the seats taking their turns by the rules given, every move
// played as the game plays it: the measure of how the levels compare.

#include <cstdint>

#include "core/computer/search_rules.h"
#include "core/rules/field.h"

namespace bramblox {

struct MatchGame {
  std::uint8_t game;  // 1..7
  int levels[3];      // [1], [2]: the level in each seat
  SeatRules seats;
  std::uint32_t seed;  // the dice
  int moveCap;         // a game still going after this many moves is a draw
};

struct MatchResult {
  Player winner;  // 0 for a draw
  int moves;      // squares played
};

MatchResult PlayMatchGame(const MatchGame& match);

}  // namespace bramblox
