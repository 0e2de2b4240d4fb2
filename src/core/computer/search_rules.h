#pragma once
// What the search must know of a game's rules, in the form it asks them: where
// each player's explosion on a square sends its chips, which squares each seat
// may ever play, and how many moves make up each seat's turn.

#include <cstdint>

#include "core/computer/chip_planes.h"
#include "core/rules/field.h"
#include "core/rules/rule_variant.h"

namespace bramblox {

// How the two seats take their turns. In plain play (the demo, the engine's
// genmove) each side plays one square a turn and may play every square open
// to it. In the tournament's seats (single play, a free game against the
// computer) player 1's seat may not play the border in the games that close
// it, and player 2's seat makes the computer's double move in the games that
// give it one.
enum class SeatRules : std::uint8_t { Plain, Tournament };

struct SearchRules {
  std::uint8_t game = 0;
  SquareMask neighbours[3][kSquares]{};  // [player][square]: the squares its chips land on
  SquareMask playable[3]{};              // [player]: the squares the seat may play when open
  int turnMoves[3]{};                    // [player]: moves in one turn of the seat
  RuleVariant variants[3]{};             // [player]: how its explosions behave, for landings of whole masks

  static SearchRules For(std::uint8_t game, SeatRules seats);
};

}  // namespace bramblox
