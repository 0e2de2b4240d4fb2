// Speed of the computer player: every position of the whole games of
// whole_games.h, fast and plain side by side, per game; ComputerMove over the
// position corpus, per variant (median, 99th percentile and worst of each
// position's best time), the plain reference player on the same positions,
// and whole self-played games from the starting position.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/computer/look_ahead.h"
#include "core/rules/chain_reaction.h"
#include "core/rules/tournament_games.h"
#include "reference/computer_corpus.h"
#include "reference/reference_player.h"
#include "reference/whole_games.h"
#include "support/computer_moves.h"

namespace bramblox {
namespace {

// The fast player's move as the plain one makes it: chosen, then the chip put
// down by PlaceChip. The game's own path also writes the move's record for
// its front end; that is the game's cost, not the computer player's.
std::optional<Square> FastMove(GameState& state, Player mover) {
  const std::optional<Square> square = ChooseComputerMove(state, mover);
  if (square) {
    state.Position.Captured = 0;
    PlaceChip(state, square->Column, square->Row, mover, true);
  }
  return square;
}

using Clock = std::chrono::steady_clock;

const std::vector<corpus::Position>& Corpus() {
  static const std::vector<corpus::Position> positions =
      corpus::LoadPositions(std::string(BRAMBLOX_TEST_DATA_DIR) + "/computer_corpus.txt");
  return positions;
}

// The corpus positions of one variant (0: all of them), set up for a move.
// Unless freshlySeeded, the generator has made one draw since its seeding, as
// in a game under way: the first draw after seeding refills the whole
// mt19937 state (about 2 us), which a game pays once in 624 draws.
std::vector<GameState> Prepared(int variant, bool freshlySeeded) {
  std::vector<GameState> states;
  for (const corpus::Position& p : Corpus()) {
    if (variant != 0 && p.game != variant) continue;
    GameState& state = states.emplace_back();
    corpus::SetUp(state, p);
    if (p.mover == 1) ++state.Position.MoveNumber;  // as genmove counts it before the move
    if (!freshlySeeded) state.Random.discard(1);
  }
  return states;
}

const std::vector<Player>& Movers(int variant) {
  static std::vector<Player> movers[8];
  if (movers[variant].empty()) {
    for (const corpus::Position& p : Corpus()) {
      if (variant == 0 || p.game == variant) movers[variant].push_back(p.mover);
    }
  }
  return movers[variant];
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// Every position where the computer moves in the whole games of both styles,
// by tournament game (index 0: all of them), as the game stood before the
// move (player 1's move already counted, as PlayTurn counts it). Each keeps a
// seed of its own instead of the game's generator.
const std::vector<corpus::Position>& WholeGamePositions(int game) {
  static const auto positions = [] {
    std::vector<std::vector<corpus::Position>> byGame(8);
    const auto keep = [&](const GameState& state, Player mover) {
      corpus::Position p;
      p.game = state.Progress.Game();
      p.mover = mover;
      p.moveNumber = static_cast<std::uint16_t>(state.Position.MoveNumber + (mover == 1));
      p.seed = static_cast<std::uint32_t>(byGame[0].size());
      p.score[1] = state.Position.Score[1];
      p.score[2] = state.Position.Score[2];
      p.field = state.Position.Field;
      byGame[p.game].push_back(p);
      byGame[0].push_back(p);
    };
    const auto step = [&](GameState& state, Player mover) {
      keep(state, mover);
      return testing::ControllerTurn(state, mover, false);
    };
    const auto turn = [&](GameState& state) {
      GameState between = state;  // the computer's second move starts after its first
      for (int i = 0; i < GameRules(state.Progress.Game()).computerMoves; ++i) {
        keep(between, 2);
        if (!testing::ComputerMove(between, 2)) break;
      }
      return testing::ComputerTurn(state);
    };
    games::PlayAllGames(step, turn);
    return byGame;
  }();
  return positions[static_cast<std::size_t>(game)];
}

// Every position of the whole games of one tournament game (0: of all),
// moved from by the fast player and by the plain one in turn, so that a
// change of the machine's speed during the run hits both alike. Each
// position's best time over the iterations counts.
void BM_WholeGames(benchmark::State& bench) {
  const std::vector<corpus::Position>& positions = WholeGamePositions(static_cast<int>(bench.range(0)));
  std::vector<double> fast(positions.size(), 1e30), plain(positions.size(), 1e30);
  const auto time = [](GameState& state, const corpus::Position& p, auto&& move) {
    corpus::SetUp(state, p);
    state.Random.discard(1);  // as in a game under way (see Prepared)
    const auto start = Clock::now();
    benchmark::DoNotOptimize(move(state, p.mover));
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  };
  GameState state;
  for (auto _ : bench) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      fast[i] = std::min(fast[i], time(state, positions[i], FastMove));
      plain[i] = std::min(plain[i], time(state, positions[i], reference::ComputerMove));
    }
  }
  double fastTotal = 0, plainTotal = 0, fastLooking = 0, plainLooking = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    fastTotal += fast[i];
    plainTotal += plain[i];
    if (OpeningRulesApply(positions[i].game, positions[i].moveNumber)) continue;
    fastLooking += fast[i];
    plainLooking += plain[i];
  }
  bench.counters["positions"] = static_cast<double>(positions.size());
  bench.counters["fast_median_us"] = Percentile(fast, 0.5) / 1000;
  bench.counters["fast_p99_us"] = Percentile(fast, 0.99) / 1000;
  bench.counters["fast_worst_us"] = Percentile(fast, 1.0) / 1000;
  bench.counters["plain_median_us"] = Percentile(plain, 0.5) / 1000;
  bench.counters["plain_p99_us"] = Percentile(plain, 0.99) / 1000;
  bench.counters["plain_worst_us"] = Percentile(plain, 1.0) / 1000;
  bench.counters["ratio"] = plainTotal / fastTotal;
  // The same without the opening rules' moves, which both players share.
  bench.counters["lookahead_ratio"] = plainLooking / fastLooking;
}

// Runs every position of the variant once per iteration and keeps each
// position's best time; reports the spread of those over the positions.
template <class MoveFunction>
void CorpusBenchmark(benchmark::State& bench, MoveFunction&& move) {
  const int variant = static_cast<int>(bench.range(0));
  const std::vector<GameState> prepared = Prepared(variant, bench.range(1) != 0);
  const std::vector<Player>& movers = Movers(variant);
  std::vector<double> best(prepared.size(), 1e30);
  std::uint64_t fragments = 0;
  for (auto _ : bench) {
    double total = 0;
    fragments = 0;
    for (std::size_t i = 0; i < prepared.size(); ++i) {
      GameState state = prepared[i];
      const auto start = Clock::now();
      benchmark::DoNotOptimize(move(state, movers[i], fragments));
      const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
      best[i] = std::min(best[i], ns);
      total += ns;
    }
    bench.SetIterationTime(total * 1e-9);
  }
  std::uint64_t bestTotal = 0;
  for (const double ns : best) bestTotal += static_cast<std::uint64_t>(ns);
  bench.counters["positions"] = static_cast<double>(prepared.size());
  bench.counters["median_us"] = Percentile(best, 0.5) / 1000;
  bench.counters["p99_us"] = Percentile(best, 0.99) / 1000;
  bench.counters["worst_us"] = Percentile(best, 1.0) / 1000;
  bench.counters["mean_us"] = static_cast<double>(bestTotal) / static_cast<double>(prepared.size()) / 1000;
  if (fragments != 0) {
    bench.counters["fragments_per_move"] = static_cast<double>(fragments) / static_cast<double>(prepared.size());
    bench.counters["ns_per_fragment"] = static_cast<double>(bestTotal) / static_cast<double>(fragments);
  }
}

void BM_ComputerMove(benchmark::State& bench) {
  CorpusBenchmark(bench, [](GameState& state, Player mover, std::uint64_t& fragments) {
    const std::optional<Square> square = ChooseComputerMove(state, mover, &fragments);
    if (square) PlayMove(state, *square, mover);
    return square;
  });
}

void BM_ReferenceComputerMove(benchmark::State& bench) {
  CorpusBenchmark(bench,
                  [](GameState& state, Player mover, std::uint64_t&) { return reference::ComputerMove(state, mover); });
}

// Both players on the same positions, timed by turns so that a change of the
// machine's speed during the run hits both alike: the ratio of the summed
// best times, and the median of the ratios position by position.
void BM_SpeedupOverReference(benchmark::State& bench) {
  const int variant = static_cast<int>(bench.range(0));
  const std::vector<GameState> prepared = Prepared(variant, bench.range(1) != 0);
  const std::vector<Player>& movers = Movers(variant);
  std::vector<double> fast(prepared.size(), 1e30), plain(prepared.size(), 1e30);
  auto time = [](auto&& move) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(move());
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  };
  for (auto _ : bench) {
    for (std::size_t i = 0; i < prepared.size(); ++i) {
      GameState a = prepared[i];
      GameState b = prepared[i];
      fast[i] = std::min(fast[i], time([&] { return FastMove(a, movers[i]); }));
      plain[i] = std::min(plain[i], time([&] { return reference::ComputerMove(b, movers[i]); }));
    }
  }
  // Also over the positions where the look-ahead moves (early in games 1 to
  // 3 both players hand the move to the same opening rules).
  double fastTotal = 0, plainTotal = 0, fastLooking = 0, plainLooking = 0;
  std::vector<double> ratios, lookingRatios;
  for (std::size_t i = 0; i < prepared.size(); ++i) {
    fastTotal += fast[i];
    plainTotal += plain[i];
    ratios.push_back(plain[i] / fast[i]);
    if (prepared[i].Position.MoveNumber <= 25 && prepared[i].Progress.Game() <= 3) continue;
    fastLooking += fast[i];
    plainLooking += plain[i];
    lookingRatios.push_back(plain[i] / fast[i]);
  }
  bench.counters["total_ratio"] = plainTotal / fastTotal;
  bench.counters["median_ratio"] = Percentile(ratios, 0.5);
  bench.counters["lookahead_total_ratio"] = plainLooking / fastLooking;
  bench.counters["lookahead_median_ratio"] = Percentile(lookingRatios, 0.5);
  bench.counters["lookahead_least_ratio"] = Percentile(lookingRatios, 0.0);
  bench.counters["fast_median_us"] = Percentile(fast, 0.5) / 1000;
  bench.counters["plain_median_us"] = Percentile(plain, 0.5) / 1000;
}

// A whole game from the starting position: player 1 by the demo's step,
// player 2 by the computer's turn, until a side is wiped out (or 300 turns).
template <class MoveFunction, class TurnFunction>
int SelfPlayGame(std::uint8_t game, std::uint32_t seed, MoveFunction&& move, TurnFunction&& turn) {
  GameState state;
  state.Progress.SetGame(game);
  PutStartingChips(state.Position.Field, game);
  CountTallies(state.Position);
  state.Random.seed(seed);
  int moves = 0;
  for (int t = 0; t < 300; ++t) {
    corpus::GenMove(state, 1, move);
    ++moves;
    if (state.Position.ChipTotal[2] == 0) break;
    moves += turn(state).count;
    if (state.Position.ChipTotal[1] == 0) break;
  }
  return moves;
}

template <class MoveFunction, class TurnFunction>
void GameBenchmark(benchmark::State& bench, MoveFunction&& move, TurnFunction&& turn) {
  const auto game = static_cast<std::uint8_t>(bench.range(0));
  int moves = 0;
  for (auto _ : bench) moves = SelfPlayGame(game, 1, move, turn);
  bench.counters["moves"] = moves;
}

void BM_SelfPlayGame(benchmark::State& bench) {
  GameBenchmark(
      bench, [](GameState& s, Player p) { return testing::ComputerMove(s, p); },
      [](GameState& s) { return testing::ComputerTurn(s); });
}

void BM_ReferenceSelfPlayGame(benchmark::State& bench) {
  GameBenchmark(
      bench, [](GameState& s, Player p) { return reference::ComputerMove(s, p); },
      [](GameState& s) { return reference::ComputerTurn(s); });
}

BENCHMARK(BM_WholeGames)->DenseRange(1, 7)->Arg(0)->ArgName("game")->Iterations(3)->Unit(benchmark::kSecond);

// Arguments: variant (0 = whole corpus), freshly seeded generator (0 or 1).
BENCHMARK(BM_ComputerMove)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1}})
    ->ArgNames({"variant", "fresh_seed"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);
BENCHMARK(BM_ReferenceComputerMove)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1}})
    ->ArgNames({"variant", "fresh_seed"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);
BENCHMARK(BM_SpeedupOverReference)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1}})
    ->ArgNames({"variant", "fresh_seed"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_SelfPlayGame)->DenseRange(1, 7)->ArgName("variant")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSelfPlayGame)->DenseRange(1, 7)->ArgName("variant")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bramblox
