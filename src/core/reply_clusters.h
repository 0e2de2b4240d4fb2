#pragma once
// Where the replies from one position reach, worked out a cluster at a time.
//
// A reply on a three-chip square explodes it, then every three-chip square
// joined to it (any owner's), so all replies within one such cluster start by
// exploding each of its squares once. Since the end of a chain does not depend
// on the order of its explosions (see TrialReaction::Topple), the rest is the
// same for all of them, up to the reply's own chip: a reply whose square holds
// at most 2 chips once the cluster has settled reaches exactly what the
// cluster reached, and only the others need a little chain more. The owners
// follow from the reach: a square reached becomes the replier's (or empty),
// every other square stays as it was.

#include <optional>

#include "trial_reaction.h"

namespace bramblox {

class ReplyClusters {
 public:
  // The position must have no full square; threes are its squares holding
  // exactly 3 chips.
  ReplyClusters(TrialReaction& reaction, const TrialBoard& position, Player replier, SquareMask threes);

  // The squares that the replier's chain from the three-chip square reaches
  // (every square when it leaves the other side nothing); nothing when a
  // long-chain rule might act or the square stands alone (its chain is then
  // best played out).
  std::optional<SquareMask> Reach(int three);

 private:
  static constexpr SquareMask kEverySquare = (SquareMask{1} << kSquares) - 1;

  struct Cluster {
    TrialReaction::End end;
    SquareMask reached;
    int explosions;
    int otherChips;  // what the other side keeps once the cluster has settled
    TCell cells[kSquares];  // the chips once the cluster has settled
  };

  void Settle(int three);

  TrialReaction& reaction_;
  const TrialBoard& position_;
  Player replier_;
  int limit_;
  SquareMask threes_;
  SquareMask known_ = 0;   // squares whose cluster has been settled
  int clusterOf_[kSquares];
  int count_ = 0;
  Cluster clusters_[kSquares / 2];
};

}  // namespace bramblox
