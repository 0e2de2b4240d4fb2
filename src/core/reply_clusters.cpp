/*
 * Answers reach queries from a cache filled on demand. Reach has a square's cluster settled on the
 * first query and later finds it through clusterOf_. Settle plays the members' first explosions by
 * plain arithmetic, lets Topple finish the chain and stores the outcome; Reach then adds at most
 * the reply's own chip, on a copy because other members share the stored cells.
 */
#include "reply_clusters.h"

#include <bit>
#include <cstring>

namespace bramblox {

// The position is kept by reference and read whenever a cluster is settled, so it must outlive
// this object and stay unchanged. clusterOf_ starts unset; known_ tells which entries may be read.
ReplyClusters::ReplyClusters(TrialReaction& reaction, const TrialBoard& position, Player replier, SquareMask threes)
    : reaction_(reaction),
      position_(position),
      replier_(replier),
      limit_(reaction.ExplosionLimit(replier)),
      threes_(threes) {}

std::optional<SquareMask> ReplyClusters::Reach(int three) {
  if (!(known_ & Bit(three))) Settle(three);
  const int index = clusterOf_[three];
  if (index < 0) return std::nullopt;
  const Cluster& cluster = clusters_[index];
  if (cluster.end == TrialReaction::End::OverLimit) return std::nullopt;
  if (cluster.end == TrialReaction::End::Wiped) return kEverySquare;
  // With 2 chips the reply's chip makes 3 and nothing more explodes; with 3 it makes 4 and must
  // topple.
  if (cluster.cells[three].Chips <= 2) return cluster.reached;
  // The reply's own chip fills its square once more.
  TCell cells[kSquares];
  std::memcpy(cells, cluster.cells, sizeof cells);
  cells[three].Chips = 4;
  SquareMask reached = cluster.reached;
  int explosions = cluster.explosions;
  int otherChips = cluster.otherChips;
  switch (reaction_.Topple(cells, Bit(three), replier_, limit_, otherChips, reached, explosions)) {
    case TrialReaction::End::Settled:
      return reached;
    case TrialReaction::End::Wiped:
      return kEverySquare;
    case TrialReaction::End::OverLimit:
      break;
  }
  return std::nullopt;
}

void ReplyClusters::Settle(int three) {
  SquareMask members = 0;
  for (SquareMask frontier = Bit(three); frontier; frontier &= frontier - 1) {
    const int s = std::countr_zero(frontier);
    if (members & Bit(s)) continue;
    members |= Bit(s);
    frontier |= reaction_.Targets(replier_, s) & threes_ & ~members;
  }
  // Marked before the early return, so that the -1 is cached too.
  known_ |= members;
  if (std::popcount(members) == 1) {
    clusterOf_[three] = -1;
    return;
  }
  const int index = count_++;
  Cluster& cluster = clusters_[index];
  std::memcpy(cluster.cells, position_.Cells, sizeof cluster.cells);
  // Every square of the cluster explodes once: each gets back a chip from
  // every neighbour in the cluster, so none goes below 0.
  SquareMask reached = members;
  for (SquareMask rest = members; rest; rest &= rest - 1) {
    const int s = std::countr_zero(rest);
    clusterOf_[s] = index;
    const SquareMask targets = reaction_.Targets(replier_, s);
    reached |= targets;
    for (SquareMask t = targets; t; t &= t - 1) {
      TCell& target = cluster.cells[std::countr_zero(t)];
      target = {replier_, static_cast<std::uint8_t>(target.Chips + 1)};
    }
  }
  // The owner depends on the final count, so this waits until all chips have landed: two joined
  // threes end at 3 + 1 - 4 = 0, ownerless, the middle of a row of three at 3 + 2 - 4 = 1.
  for (SquareMask rest = members; rest; rest &= rest - 1) {
    TCell& cell = cluster.cells[std::countr_zero(rest)];
    cell.Chips = static_cast<std::uint8_t>(cell.Chips - 4);
    cell.Owner = cell.Chips == 0 ? 0 : replier_;
  }
  SquareMask full = 0;
  int otherChips = 0;
  for (int i = 0; i < kSquares; ++i) {
    const TCell cell = cluster.cells[i];
    // A square of 2 chips hit by two members stands at 4 here and carries the chain on.
    if (cell.Chips >= 4) full |= Bit(i);
    if (cell.Owner == Opponent(replier_)) otherChips += cell.Chips;
  }
  int explosions = std::popcount(members);
  otherChips = reaction_.WatchedChips(replier_, static_cast<std::uint8_t>(otherChips));
  // Wiped is tested first, so it wins over the limit.
  cluster.end = otherChips == 0 ? TrialReaction::End::Wiped
                : explosions > limit_
                    ? TrialReaction::End::OverLimit
                    : reaction_.Topple(cluster.cells, full, replier_, limit_, otherChips, reached, explosions);
  cluster.otherChips = otherChips;
  cluster.reached = reached;
  cluster.explosions = explosions;
}

}  // namespace bramblox
