// PlaceChip on positions from random play of each tournament game, on and off
// screen (no display attached, so nothing is drawn and no time passes), and on
// full wrapped boards whose chains run to the long-chain rules.
//
//   build/release/bench/bramblox_bench --benchmark_filter=PlaceChip

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/rules/chain_reaction.h"
#include "core/rules/tournament_games.h"

namespace bramblox {
namespace {

struct Trial {
  TField field;
  std::uint8_t column, row;
  Player player;
};

// Plays random legal moves from the game's starting position and keeps, every
// few moves, the position with a move that explodes something when there is one.
std::vector<Trial> RandomPlayTrials(int game, int count) {
  std::mt19937 random(static_cast<std::uint32_t>(game));
  std::vector<Trial> trials;
  GameState state;
  state.Progress.SetGame(static_cast<std::uint8_t>(game));
  while (static_cast<int>(trials.size()) < count) {
    PutStartingChips(state.Position.Field, static_cast<std::uint8_t>(game));
    for (int ply = 0; ply < 400; ++ply) {
      const Player mover = static_cast<Player>(1 + ply % 2);
      std::vector<int> open, full;
      for (int i = 0; i < kSquares; ++i) {
        const TCell cell = state.Position.Field.Cells[i];
        if (cell.Owner == Opponent(mover)) continue;
        open.push_back(i);
        if (cell.Chips == 3) full.push_back(i);
      }
      CountTallies(state.Position);
      if (open.empty() || state.Position.ChipTotal[1] == 0 || state.Position.ChipTotal[2] == 0) break;  // game over
      const int pick = open[random() % open.size()];
      if (ply % 5 == 0) {
        const int shown = full.empty() ? pick : full[random() % full.size()];
        trials.push_back({state.Position.Field, static_cast<std::uint8_t>(shown / kRows + 1),
                          static_cast<std::uint8_t>(shown % kRows + 1), mover});
      }
      PlaceChip(state, pick / kRows + 1, pick % kRows + 1, mover, false);
    }
  }
  trials.resize(static_cast<std::size_t>(count));
  return trials;
}

void RunTrials(benchmark::State& bench, int game, const std::vector<Trial>& trials, bool display) {
  GameState state;
  state.Progress.SetGame(static_cast<std::uint8_t>(game));
  std::size_t i = 0;
  for (auto _ : bench) {
    const Trial& t = trials[i];
    state.Position.Field = t.field;
    PlaceChip(state, t.column, t.row, t.player, display);
    benchmark::DoNotOptimize(state.Position.Field);
    if (++i == trials.size()) i = 0;
  }
  bench.SetItemsProcessed(bench.iterations());
}

void BM_PlaceChip(benchmark::State& bench) {
  const int game = static_cast<int>(bench.range(0));
  const bool display = bench.range(1) != 0;
  static std::vector<Trial> trials[8];
  if (trials[game].empty()) trials[game] = RandomPlayTrials(game, 512);
  RunTrials(bench, game, trials[game], display);
}
BENCHMARK(BM_PlaceChip)->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {0, 1}})->ArgNames({"game", "display"});

// Every square the mover's with three chips: the chain never settles, so the
// stop rule (games 6, 7) or the clamp rule (game 5) ends it.
void BM_PlaceChipFullWrappedBoard(benchmark::State& bench) {
  const int game = static_cast<int>(bench.range(0));
  const Player player = game == 5 ? 2 : 1;
  Trial full{};
  for (TCell& cell : full.field.Cells) cell = {player, 3};
  full.column = 5, full.row = 3, full.player = player;
  RunTrials(bench, game, {full}, bench.range(1) != 0);
}
BENCHMARK(BM_PlaceChipFullWrappedBoard)->ArgsProduct({{5, 6, 7}, {0, 1}})->ArgNames({"game", "display"});

}  // namespace
}  // namespace bramblox
