#include "core/computer/skill_levels.h"

#include <algorithm>
#include <iterator>

#include "core/computer/look_ahead.h"
#include "core/rules/legal_squares.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

namespace {

constexpr EvaluationWeights kWeights{10, 4, 3, 3, 5};
// The top level also reads each side's best chain.
constexpr EvaluationWeights kChainWeights{10, 4, 3, 3, 5, 2, 6};

// Row n - 1 is level n: deepest iteration, quiescence, budget of work.
constexpr SearchLimits kLevels[] = {
    {1, 2, 20'000, kWeights},
    {2, 3, 200'000, kWeights},
    {4, 4, 2'000'000, kWeights},
    {16, 3, 20'000'000, kWeights},
    {24, 4, 25'000'000, kChainWeights, {true, true, true, true}},
};

}  // namespace

int HighestLevel() { return static_cast<int>(std::size(kLevels)); }

const SearchLimits& LevelLimits(int level) { return kLevels[std::clamp(level, 1, HighestLevel()) - 1]; }

std::optional<Square> ChooseLevelMove(GameState& state, Player mover, ComputerPlayer player, int movesLeft,
                                      std::uint64_t* work, const std::atomic<bool>* stop) {
  if (player.level <= 0) {
    // The stated player sits in seat 2 in the tournament; in seat 1 of a
    // free game it keeps to that seat's closed border as the person would.
    const bool closed =
        player.seats == SeatRules::Tournament && mover == 1 && GameRules(state.Progress.Game()).borderClosed;
    return ChooseComputerMove(state, mover, work, closed);
  }
  const BorderSeat border = player.seats == SeatRules::Tournament ? BorderSeat::ClosedToPlayer1 : BorderSeat::Open;
  if (!HasLegalSquare(state.Position.Field, state.Progress.Game(), mover, border)) return std::nullopt;
  const SearchRules rules = SearchRules::For(state.Progress.Game(), player.seats);
  SearchLimits limits = LevelLimits(player.level);
  limits.stop = stop;
  Search search(rules, limits);
  const SearchOutcome outcome = search.Choose(state.Position.Field, mover, std::max(movesLeft, 1), state.Random);
  if (work) *work += outcome.work;
  return outcome.move;
}

}  // namespace bramblox
