#pragma once
// Where the replies from one position reach, worked out a cluster at a time.
//
// A reply on a three-chip square explodes it, then every three-chip square
// joined to it (any owner's), so all replies within one such cluster start by
// exploding each of its squares once. Since the end of a chain does not depend
// on the order of its explosions (see TrialReaction::Topple), the rest is the
// same for all of them, up to the reply's own chip: a reply whose square holds
// at most 2 chips once the cluster has settled reaches exactly what the
// cluster reached. On a dense board the reply's square often holds 3 again
// by then, so its chip sets off a further chain; that chain starts in the
// same way for every square of its own cluster in the settled position, so
// the clusters nest, each settled once for all the replies inside it. The
// owners follow from the reach: a square reached becomes the replier's (or
// empty), every other square stays as it was. The chains run on the chip
// planes, every full square exploding at once.

#include <cstdint>

#include "core/computer/chip_planes.h"
#include "core/computer/plane_chain.h"
#include "core/computer/trial_reaction.h"

namespace bramblox {

class ReplyClusters {
 public:
  // The chips of a position with no full square, and the squares of the
  // other side in it.
  ReplyClusters(TrialReaction& reaction, const ChipPlanes& chips, SquareMask others, Player replier);
  // Clusters to be started on a position later; one object serves position
  // after position, so that its room is set up once.
  ReplyClusters(TrialReaction& reaction, Player replier);
  // Forgets the clusters settled so far and starts on a new position.
  void Start(const ChipPlanes& chips, SquareMask others);

  struct ChainReach {
    TrialReaction::End end;  // OverLimit: a long-chain rule might act
    SquareMask reached;      // every square when it leaves the other side nothing
    ChainCount count;        // as far as the chain was followed
    ChipPlanes chips;        // what a settled chain left on every square
  };
  // Where the replier's chain from one of its three-chip squares gets to.
  ChainReach Reach(int three);

 private:
  // The position with some clusters settled, one inside the other; the first
  // is the position itself.
  struct Stage {
    TrialReaction::End end;
    ChipPlanes chips;
    SquareMask reached;  // every square the clusters so far reached
    SquareMask known;    // squares whose cluster has been settled from here
    // A cluster counts a round for each of its squares: they explode one by
    // one as each fills up.
    ChainCount count;
    std::int8_t clusterOf[kSquares];  // the stage a square's cluster leads to; -1 for none
  };

  // Settles the cluster of the three-chip square in the stage.
  void Settle(int stage, int three);
  // The reply's chain by the clusters it shares with other replies.
  ChainReach Clustered(int three);
  // The reply's chain in rounds from the position itself.
  ChainReach Whole(int three) const;

  static constexpr int kStages = 64;

  PlaneChain chain_;
  SquareMask watched_ = 0;  // the other side's squares
  int count_ = 1;
  Stage stages_[kStages];
};

}  // namespace bramblox
