#pragma once
// The seven games of the tournament and everything that depends on the game
// number: where the two players start, how each player's explosions behave,
// whether the border squares are closed to the human, how many moves the
// computer makes in a turn and how long its opening rules last. One table
// holds it all; the rest of the game asks it.

#include <cstdint>

#include "core/rules/field.h"
#include "core/rules/rule_variant.h"

namespace bramblox {

struct TournamentGame {
  Square start[3];             // [1], [2]: each player's starting chip; {0, 0} for none
  RuleVariant variant[3];      // [1], [2]: each player's explosions
  bool borderClosed;           // the human may not play the border squares
  std::uint8_t computerMoves;  // moves of the computer's turn in single play
  bool openingRules;           // the computer opens by its fixed rules
};

// The rules of the given game number. Numbers outside 1..7 never come up in
// play: 0 (a tournament about to start) plays like game 1 but has no starting
// chips, every number above 7 like game 1 with neither starting chips nor
// opening rules.
const TournamentGame& GameRules(std::uint8_t game);

inline RuleVariant VariantFor(std::uint8_t game, Player player) { return GameRules(game).variant[player]; }

// Clears the board and puts the starting chips of the game.
void PutStartingChips(TField& field, std::uint8_t game);

inline bool BorderForbidden(std::uint8_t game, int column, int row) {
  return GameRules(game).borderClosed && OnBorder(column, row);
}

// The computer opens with its fixed rules for the first 25 moves of player 1
// in the games that have them.
inline constexpr std::uint16_t kLastOpeningMove = 25;
inline bool OpeningRulesApply(std::uint8_t game, std::uint16_t moveNumber) {
  return GameRules(game).openingRules && moveNumber <= kLastOpeningMove;
}

}  // namespace bramblox
