// Matches between two computer levels on the seven games, each seat taken by
// each level in turn: the table of strength in the README comes from here.
//
//   bramblox_level_match LEVEL_A LEVEL_B GAMES_PER_SEAT [FIRST_SEED [THREADS [plain|tournament [GAMES]]]]
//
// For every game 1..7 (or those whose digits GAMES lists, as "246") and seat, LEVEL_A plays GAMES_PER_SEAT games from
// that seat against LEVEL_B, seeds FIRST_SEED, FIRST_SEED + 1, ...; a game past 1000 moves is a draw. The seats play as
// in the demo (one square a turn each, every open square), or with "tournament" by the tournament's seats (player 1
// kept off a closed border, player 2's double move). Prints LEVEL_A's wins, losses and draws per game and seat.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/computer/level_match.h"

namespace {

constexpr int kMoveCap = 1000;

struct Tally {
  int wins = 0;
  int losses = 0;
  int draws = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s LEVEL_A LEVEL_B GAMES_PER_SEAT [FIRST_SEED [THREADS]]\n", argv[0]);
    return 2;
  }
  const int levelA = std::atoi(argv[1]);
  const int levelB = std::atoi(argv[2]);
  const int perSeat = std::atoi(argv[3]);
  const std::uint32_t firstSeed = argc > 4 ? static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10)) : 1;
  const int threads = argc > 5 ? std::atoi(argv[5]) : 4;
  const bool tournament = argc > 6 && std::string(argv[6]) == "tournament";
  const std::string games = argc > 7 ? argv[7] : "1234567";
  const auto seats = tournament ? bramblox::SeatRules::Tournament : bramblox::SeatRules::Plain;

  struct Job {
    bramblox::MatchGame match;
    int game;
    int seat;  // LEVEL_A's
  };
  std::vector<Job> jobs;
  for (int game = 1; game <= 7; ++game) {
    if (games.find(static_cast<char>('0' + game)) == std::string::npos) continue;
    for (int seat = 1; seat <= 2; ++seat) {
      for (int i = 0; i < perSeat; ++i) {
        bramblox::MatchGame match{
            static_cast<std::uint8_t>(game), {0, 0, 0}, seats, firstSeed + static_cast<std::uint32_t>(i), kMoveCap};
        match.levels[seat] = levelA;
        match.levels[3 - seat] = levelB;
        jobs.push_back({match, game, seat});
      }
    }
  }
  std::vector<bramblox::MatchResult> results(jobs.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (std::size_t j = next++; j < jobs.size(); j = next++) results[j] = bramblox::PlayMatchGame(jobs[j].match);
    });
  }
  for (std::thread& thread : pool) thread.join();

  Tally tallies[8][3];
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    Tally& tally = tallies[jobs[j].game][jobs[j].seat];
    const int winner = results[j].winner;
    if (winner == 0) ++tally.draws;
    else if (winner == jobs[j].seat) ++tally.wins;
    else ++tally.losses;
  }
  std::printf("level %d against level %d, %d games a seat from seed %u, %s seats\n", levelA, levelB, perSeat, firstSeed,
              tournament ? "tournament" : "plain");
  std::printf("game  seat 1 (W-L-D)  seat 2 (W-L-D)\n");
  for (int game = 1; game <= 7; ++game) {
    const Tally& one = tallies[game][1];
    const Tally& two = tallies[game][2];
    std::printf("%4d  %4d-%d-%d %9d-%d-%d\n", game, one.wins, one.losses, one.draws, two.wins, two.losses, two.draws);
  }
  return 0;
}
