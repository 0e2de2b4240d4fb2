// The time of a move of each computer level over whole games: every level in
// turn plays each game 1..7 from both seats against the stated player (level
// 0), plain seats, and every move it chooses is timed on this one thread.
// Reports the median, the 90th percentile and the worst move, with the work
// the level counted (which, unlike the time, is the same on every machine).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "core/computer/skill_levels.h"
#include "core/rules/chain_reaction.h"
#include "core/rules/tournament_games.h"

namespace bramblox {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMoveCap = 400;

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// One game of the level against level 0 from the seat; adds the time and the
// work of each of the level's moves.
void PlayTimed(int level, std::uint8_t game, Player seat, std::uint32_t seed, std::vector<double>& seconds,
               std::vector<double>& work) {
  GameState state;
  state.Progress.SetGame(game);
  PutStartingChips(state.Position.Field, game);
  state.Random.seed(seed);
  CountTallies(state.Position);
  Player mover = 1;
  for (int moves = 0; moves < kMoveCap; ++moves, mover = Opponent(mover)) {
    if (mover == 1) ++state.Position.MoveNumber;
    std::uint64_t spent = 0;
    const auto start = Clock::now();
    const auto square = ChooseLevelMove(state, mover, {mover == seat ? level : 0, SeatRules::Plain}, 1, &spent);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (!square) return;
    if (mover == seat) {
      seconds.push_back(elapsed);
      work.push_back(static_cast<double>(spent));
    }
    PlaceChip(state, square->Column, square->Row, mover, true);
    CountTallies(state.Position);
    if (state.Position.ChipTotal[Opponent(mover)] == 0) return;
  }
}

void BM_LevelMoveTime(benchmark::State& bench) {
  const int level = static_cast<int>(bench.range(0));
  std::vector<double> seconds, work;
  for (auto _ : bench) {
    seconds.clear();
    work.clear();
    for (std::uint8_t game = 1; game <= 7; ++game) {
      for (Player seat = 1; seat <= 2; ++seat) PlayTimed(level, game, seat, 1000u + game * 2u + seat, seconds, work);
    }
  }
  bench.counters["moves"] = static_cast<double>(seconds.size());
  bench.counters["median_ms"] = Percentile(seconds, 0.5) * 1000;
  bench.counters["p90_ms"] = Percentile(seconds, 0.9) * 1000;
  bench.counters["worst_ms"] = Percentile(seconds, 1.0) * 1000;
  bench.counters["median_work"] = Percentile(work, 0.5);
  bench.counters["worst_work"] = Percentile(work, 1.0);
}

// The cost of the stop flag a window's search reads at every position: the
// same games of level 3 against level 0 with no flag (0) and with one never
// set (1). The work, and so every move, must come out the same.
void BM_StopFlagCost(benchmark::State& bench) {
  const std::atomic<bool> never{false};
  const std::atomic<bool>* stop = bench.range(0) != 0 ? &never : nullptr;
  std::uint64_t work = 0;
  for (auto _ : bench) {
    work = 0;
    for (std::uint8_t game = 1; game <= 7; ++game) {
      GameState state;
      state.Progress.SetGame(game);
      PutStartingChips(state.Position.Field, game);
      state.Random.seed(2000u + game);
      CountTallies(state.Position);
      Player mover = 1;
      for (int moves = 0; moves < kMoveCap; ++moves, mover = Opponent(mover)) {
        if (mover == 1) ++state.Position.MoveNumber;
        const auto square = ChooseLevelMove(state, mover, {mover == 1 ? 3 : 0, SeatRules::Plain}, 1,
                                            mover == 1 ? &work : nullptr, stop);
        if (!square) break;
        PlaceChip(state, square->Column, square->Row, mover, true);
        CountTallies(state.Position);
        if (state.Position.ChipTotal[Opponent(mover)] == 0) break;
      }
    }
  }
  bench.counters["work"] = static_cast<double>(work);
}

BENCHMARK(BM_StopFlagCost)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("flag")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_LevelMoveTime)->DenseRange(1, HighestLevel())->ArgName("level")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bramblox
