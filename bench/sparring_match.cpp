// A computer level against the sparring partner (sparring_partner.h) on the
// seven games, from both seats, by the tournament's seats (player 1 kept off
// a closed border, player 2's double move): the measure of the top level
// against a strong player of another make.
//
//   bramblox_sparring_match LEVEL GAMES_PER_SEAT [FIRST_SEED [THREADS [NODES [GAMES [OPENING [SEATS]]]]]]
//
// For every game 1..7 (or those whose digits GAMES lists, as "1" or "246") and seat (or the seat SEATS names, 1 or 2),
// LEVEL plays GAMES_PER_SEAT games
// from that seat, seeds FIRST_SEED, FIRST_SEED + 1, ... (default 1, 6 threads, 360000 positions a move for the partner,
// all seven games). The seed draws each side's first OPENING moves (default 2) among its legal squares, so that no two
// games run alike, and rolls the level's dice. A side left with no legal square loses; a game past 600 moves is a
// draw. Prints LEVEL's wins, losses and draws by game and seat, how many of them a side left no square to play lost,
// and the median and slowest move of each side.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/computer/random_below.h"
#include "core/computer/skill_levels.h"
#include "core/rules/chain_reaction.h"
#include "core/rules/legal_squares.h"
#include "core/rules/tournament_games.h"
#include "sparring_partner.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace bramblox;

constexpr int kMoveCap = 600;

struct Job {
  std::uint8_t game;
  Player seat;  // the level's
  std::uint32_t seed;
};

struct Outcome {
  Player winner = 0;
  bool noSquare = false;  // the loser was left no square to play, not wiped out
  int moves = 0;
  std::vector<double> levelSeconds;
  std::vector<double> partnerSeconds;
};

Outcome PlayGame(const Job& job, int level, std::uint64_t nodes, int opening) {
  Outcome outcome;
  GameState state;
  state.Progress.SetGame(job.game);
  PutStartingChips(state.Position.Field, job.game);
  state.Random.seed(job.seed);
  CountTallies(state.Position);
  std::mt19937 openingDice(job.seed ^ 0x9e3779b9u);
  SparringPartner partner(job.game, nodes);
  const int turnMoves[3] = {0, 1, GameRules(job.game).computerMoves};
  int played[3]{};
  for (Player mover = 1; outcome.moves < kMoveCap; mover = Opponent(mover)) {
    if (!HasLegalSquare(state.Position.Field, job.game, mover, BorderSeat::ClosedToPlayer1)) {
      outcome.winner = Opponent(mover);
      outcome.noSquare = true;
      return outcome;
    }
    if (mover == 1) ++state.Position.MoveNumber;  // the opening rules count player 1's moves
    for (int i = 0; i < turnMoves[mover]; ++i) {
      std::optional<Square> square;
      if (played[mover] < opening) {
        std::vector<Square> legal;
        for (int s = 0; s < kSquares; ++s) {
          if (MayPlay(state.Position.Field, job.game, mover, SquareAtIndex(s), BorderSeat::ClosedToPlayer1)) {
            legal.push_back(SquareAtIndex(s));
          }
        }
        if (!legal.empty()) {
          square = legal[RandomBelow(openingDice, static_cast<std::uint32_t>(legal.size()))];
        }
      } else {
        const auto start = Clock::now();
        if (mover == job.seat) {
          square = ChooseLevelMove(state, mover, {level, SeatRules::Tournament}, turnMoves[mover] - i);
        } else {
          square = partner.Choose(state.Position.Field, mover, turnMoves[mover] - i);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        (mover == job.seat ? outcome.levelSeconds : outcome.partnerSeconds).push_back(seconds);
      }
      if (!square) break;  // the second move of a turn with no square left: the turn ends
      ++played[mover];
      PlaceChip(state, square->Column, square->Row, mover, true);
      ++outcome.moves;
      CountTallies(state.Position);
      if (state.Position.ChipTotal[Opponent(mover)] == 0) {
        outcome.winner = mover;
        return outcome;
      }
    }
  }
  return outcome;
}

double Median(std::vector<double>& values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LEVEL GAMES_PER_SEAT [FIRST_SEED [THREADS [NODES [GAMES [OPENING [SEATS]]]]]]\n",
                 argv[0]);
    return 2;
  }
  const int level = std::atoi(argv[1]);
  const int perSeat = std::atoi(argv[2]);
  const std::uint32_t firstSeed = argc > 3 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1;
  const int threads = std::max(1, argc > 4 ? std::atoi(argv[4]) : 6);
  const std::uint64_t nodes = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 360'000;
  const std::string games = argc > 6 ? argv[6] : "1234567";
  const int opening = argc > 7 ? std::atoi(argv[7]) : 2;
  const std::string seats = argc > 8 ? argv[8] : "12";

  std::vector<Job> jobs;
  for (int game = 1; game <= 7; ++game) {
    if (games.find(static_cast<char>('0' + game)) == std::string::npos) continue;
    for (Player seat = 1; seat <= 2; ++seat) {
      if (seats.find(static_cast<char>('0' + seat)) == std::string::npos) continue;
      for (int i = 0; i < perSeat; ++i) {
        jobs.push_back({static_cast<std::uint8_t>(game), seat, firstSeed + static_cast<std::uint32_t>(i)});
      }
    }
  }
  std::vector<Outcome> outcomes(jobs.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (std::size_t j = next++; j < jobs.size(); j = next++) outcomes[j] = PlayGame(jobs[j], level, nodes, opening);
    });
  }
  for (std::thread& thread : pool) thread.join();

  int tally[8][3][3]{};  // [game][seat][win, loss, draw]
  int noSquareLosses = 0, noSquareWins = 0;
  std::vector<double> levelSeconds, partnerSeconds;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const Outcome& o = outcomes[j];
    const int kind = o.winner == 0 ? 2 : (o.winner == jobs[j].seat ? 0 : 1);
    ++tally[jobs[j].game][jobs[j].seat][kind];
    if (o.noSquare) ++(kind == 0 ? noSquareWins : noSquareLosses);
    levelSeconds.insert(levelSeconds.end(), o.levelSeconds.begin(), o.levelSeconds.end());
    partnerSeconds.insert(partnerSeconds.end(), o.partnerSeconds.begin(), o.partnerSeconds.end());
  }
  std::printf(
      "level %d against the sparring partner (%llu positions a move), %d games a seat from seed %u, "
      "%d opening moves drawn, tournament seats\n",
      level, static_cast<unsigned long long>(nodes), perSeat, firstSeed, opening);
  std::printf("game  seat 1 (W-L-D)  seat 2 (W-L-D)\n");
  for (int game = 1; game <= 7; ++game) {
    if (games.find(static_cast<char>('0' + game)) == std::string::npos) continue;
    const int(&one)[3] = tally[game][1];
    const int(&two)[3] = tally[game][2];
    std::printf("%4d  %6d-%d-%d %9d-%d-%d\n", game, one[0], one[1], one[2], two[0], two[1], two[2]);
  }
  std::printf("left no square to play: %d of the level's losses, %d of its wins\n", noSquareLosses, noSquareWins);
  const auto worst = [](const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
  };
  const std::size_t levelMoves = levelSeconds.size(), partnerMoves = partnerSeconds.size();
  std::printf(
      "move time  level: median %.3f s, slowest %.3f s (%zu moves); partner: median %.3f s, slowest %.3f s "
      "(%zu moves)\n",
      Median(levelSeconds), worst(levelSeconds), levelMoves, Median(partnerSeconds), worst(partnerSeconds),
      partnerMoves);
  return 0;
}
