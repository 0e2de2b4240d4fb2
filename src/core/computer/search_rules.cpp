/*
 * Turns a game's rule table into per-player bit masks and move counts, so that landings and
 * playable squares are worked out once.
 */
#include "core/computer/search_rules.h"

#include "core/rules/reaction_facts.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

SearchRules SearchRules::For(std::uint8_t game, SeatRules seats) {
  SearchRules rules;
  rules.game = game;
  const TournamentGame& table = GameRules(game);
  for (Player p = 1; p <= 2; ++p) {
    const RuleVariant variant = table.variant[p];
    rules.variants[p] = variant;
    for (int i = 0; i < kSquares; ++i) {
      const Square s = SquareAtIndex(i);
      SquareMask landing = 0;
      for (const Step step : NeighbourSteps(variant.diagonal)) {
        int column = s.Column + step.columns;
        int row = s.Row + step.rows;
        // The bit is taken after Land, which carries a wrapped step round to its square; a step
        // that Land refuses adds nothing.
        if (Land(column, row, variant.wraps)) landing |= Bit(SquareIndex(column, row));
      }
      rules.neighbours[p][i] = landing;
      // Only player 1 in the tournament's seats loses squares here.
      const bool closed = seats == SeatRules::Tournament && p == 1 && BorderForbidden(game, s.Column, s.Row);
      if (!closed) rules.playable[p] |= Bit(i);
    }
  }
  rules.turnMoves[1] = 1;
  rules.turnMoves[2] = seats == SeatRules::Tournament ? table.computerMoves : 1;
  return rules;
}

}  // namespace bramblox
