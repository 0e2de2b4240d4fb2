// A demo left running: two computer players can repeat positions for a long
// while (one game of 5,514 moves among the first 200 seeds), and a person
// may choose "Демо" again and again. Measured over demo after demo in one
// window's game, in stretches of 1,000 moves: the time of each stretch and
// the memory the process holds must stay flat from the first to the last.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "core/game/game_controller.h"
#include "support/scripted_front_end.h"

namespace bramblox {
namespace {

using Clock = std::chrono::steady_clock;

// Resident memory in KiB, where the system tells it.
long ResidentKiB() {
#ifdef __linux__
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
#else
  return 0;
#endif
}

// Shows nothing and keeps nothing; each turn of the demo marks the stretches
// and asks for the stop once enough moves are played.
class StretchTimer final : public HeadlessFrontEnd {
 public:
  explicit StretchTimer(int moves) : moves_(moves) {}

  bool ShowTurn(const TurnRecord&) override {
    if (played_ % 1000 == 0) {
      const auto now = Clock::now();
      if (played_ > 0) stretchMs.push_back(std::chrono::duration<double, std::milli>(now - start_).count());
      start_ = now;
      residentKiB.push_back(ResidentKiB());
    }
    if (++played_ == moves_) controller->StopDemo();
    return false;
  }
  bool Done() const { return played_ >= moves_; }

  GameController* controller = nullptr;
  std::vector<double> stretchMs;
  std::vector<long> residentKiB;

 private:
  int moves_;
  int played_ = 0;
  Clock::time_point start_;
};

void BM_DemoLeftRunning(benchmark::State& bench) {
  const int moves = static_cast<int>(bench.range(0));
  for (auto _ : bench) {
    StretchTimer timer(moves);
    testing::TempDir recordsDir;
    HiscoreStore hiscores = testing::HiscoresIn(recordsDir.path());
    testing::ScriptedHiscoreWindow hiscoreWindow{hiscores};
    GameController game{timer, timer, {hiscores, hiscoreWindow}};
    timer.controller = &game;
    game.SeedDice(88);  // the longest demo game of the first 200 seeds comes first
    while (!timer.Done()) game.StartDemo();
    bench.counters["plies"] = static_cast<double>(timer.residentKiB.size()) * 1000;
    if (timer.stretchMs.size() >= 2) {
      bench.counters["first_1000_ms"] = timer.stretchMs.front();
      bench.counters["last_1000_ms"] = timer.stretchMs.back();
    }
    bench.counters["rss_growth_kib"] = static_cast<double>(timer.residentKiB.back() - timer.residentKiB.front());
  }
}
BENCHMARK(BM_DemoLeftRunning)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bramblox
