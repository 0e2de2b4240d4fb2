/*
 * Plays a whole game between two levels on a GameState of its own: it sets up the board and the
 * dice, then lets the seats take turns until one has no move, one has no chips or the cap is
 * reached.
 */
#include "core/computer/level_match.h"

#include "core/computer/search_rules.h"
#include "core/computer/skill_levels.h"
#include "core/rules/chain_reaction.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

MatchResult PlayMatchGame(const MatchGame& match) {
  GameState state;
  state.Progress.SetGame(match.game);
  PutStartingChips(state.Position.Field, match.game);
  state.Random.seed(match.seed);
  CountTallies(state.Position);
  const SearchRules rules = SearchRules::For(match.game, match.seats);
  MatchResult result{0, 0};
  // The cap is read between turns only: with a cap of 100 and two moves a turn, a turn begun at 99
  // may end at 101.
  for (Player mover = 1; result.moves < match.moveCap; mover = Opponent(mover)) {
    if (mover == 1) ++state.Position.MoveNumber;  // the opening rules count player 1's moves
    const int moves = rules.turnMoves[mover];
    for (int i = 0; i < moves; ++i) {
      const auto square = ChooseLevelMove(state, mover, {match.levels[mover], match.seats}, moves - i);
      if (!square) {  // a side with no square it may play loses, as in the game
        result.winner = Opponent(mover);
        return result;
      }
      PlaceChip(state, square->Column, square->Row, mover, true);
      ++result.moves;
      CountTallies(state.Position);
      if (state.Position.ChipTotal[Opponent(mover)] == 0) {
        result.winner = mover;
        return result;
      }
    }
  }
  return result;
}

}  // namespace bramblox
