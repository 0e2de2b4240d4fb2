/*
 * Puts a free game's setup in range field by field and counts a seat's moves per turn.
 */
#include "core/game/free_game.h"

#include "core/computer/skill_levels.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

FreeGameSetup CheckedSetup(FreeGameSetup setup) {
  const FreeGameSetup defaults;
  if (setup.rules < 1 || setup.rules > 7) setup.rules = defaults.rules;
  // Not clamped: a level one above the highest becomes 0, the default.
  if (setup.level < 0 || setup.level > HighestLevel()) setup.level = defaults.level;
  if (setup.personSeat != 1 && setup.personSeat != 2) setup.personSeat = defaults.personSeat;
  return setup;
}

int SeatMoves(std::uint8_t rules, Player seat) { return seat == 2 ? GameRules(rules).computerMoves : 1; }

}  // namespace bramblox
