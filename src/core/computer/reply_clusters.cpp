#include "core/computer/reply_clusters.h"

#include <bit>

namespace bramblox {

ReplyClusters::ReplyClusters(TrialReaction& reaction, const ChipPlanes& chips, SquareMask others, Player replier)
    : ReplyClusters(reaction, replier) {
  Start(chips, others);
}

ReplyClusters::ReplyClusters(TrialReaction& reaction, Player replier) : chain_(reaction, replier) {}

void ReplyClusters::Start(const ChipPlanes& chips, SquareMask others) {
  watched_ = others;
  count_ = 1;
  Stage& first = stages_[0];
  first.end = TrialReaction::End::Settled;
  first.chips = chips;
  first.reached = 0;
  first.known = 0;
  first.count = {};
}

ReplyClusters::ChainReach ReplyClusters::Reach(int three) {
  ChainReach reach = Clustered(three);
  // Counted a cluster at a time, a chain may look longer than it is in rounds.
  if (reach.end == TrialReaction::End::OverLimit && chain_.CountsRounds()) reach = Whole(three);
  return reach;
}

ReplyClusters::ChainReach ReplyClusters::Whole(int three) const {
  const Stage& first = stages_[0];
  ChipPlanes chips = first.chips;
  chips.Add(Bit(three));
  SquareMask reached = Bit(three);
  ChainCount count;
  const TrialReaction::End end = chain_.Rounds(chips, watched_, reached, count);
  return ChainReach{end, end == TrialReaction::End::Wiped ? kEverySquare : reached, count, chips};
}

ReplyClusters::ChainReach ReplyClusters::Clustered(int three) {
  int index = 0;
  while (true) {
    if (!(stages_[index].known & Bit(three))) Settle(index, three);
    const int next = stages_[index].clusterOf[three];
    if (next < 0) break;
    index = next;
    const Stage& stage = stages_[index];
    if (stage.end == TrialReaction::End::OverLimit) return ChainReach{stage.end, stage.reached, stage.count, {}};
    if (stage.end == TrialReaction::End::Wiped) return ChainReach{stage.end, kEverySquare, stage.count, {}};
    if (stage.chips.Chips(three) <= 2) {
      // The stage has the cluster explode without the reply's own chip,
      // which stays on its square.
      ChipPlanes chips = stage.chips;
      chips.Add(Bit(three));
      return ChainReach{stage.end, stage.reached, stage.count, chips};
    }
  }
  // The reply's own chip fills its square once more; no further cluster is
  // shared, so its chain runs from here on its own.
  const Stage& stage = stages_[index];
  ChipPlanes chips = stage.chips;
  chips.Add(Bit(three));
  SquareMask reached = stage.reached | Bit(three);
  ChainCount count = stage.count;
  const TrialReaction::End end = chain_.Rounds(chips, watched_, reached, count);
  return ChainReach{end, end == TrialReaction::End::Wiped ? kEverySquare : reached, count, chips};
}

void ReplyClusters::Settle(int from, int three) {
  Stage& parent = stages_[from];
  const SquareMask threes = parent.chips.Threes();
  SquareMask members = Bit(three);
  for (SquareMask grown = members;; members = grown) {
    grown = members | (chain_.Spread().From(members).Any() & threes);
    if (grown == members) break;
  }
  parent.known |= members;
  // A square alone gets no stage: its chain runs from this one on its own,
  // and so does that of every cluster once there is no room left.
  const int index = SquareCount(members) == 1 || count_ == kStages ? -1 : count_++;
  for (SquareMask rest = members; rest; rest &= rest - 1) {
    parent.clusterOf[std::countr_zero(rest)] = static_cast<std::int8_t>(index);
  }
  if (index < 0) return;

  Stage& stage = stages_[index];
  stage.chips = parent.chips;
  stage.known = 0;
  // Every square of the cluster explodes once: each gets back a chip from
  // every neighbour in the cluster, so each holds 4 to 7 before it loses 4.
  const PlaneSpread& spread = chain_.Spread();
  const PlaneSpread::Hits hits = spread.From(members);
  for (const SquareMask h : hits.each) stage.chips.Add(h);
  stage.chips.fours &= ~members;
  const int exploded = SquareCount(members);
  if (chain_.Reaction().CountsFragments()) {
    chain_.Reaction().AddFragments(static_cast<std::uint64_t>(spread.Fragments(hits, exploded)));
  }
  stage.reached = parent.reached | members | hits.Any();
  stage.count = {parent.count.explosions + exploded, parent.count.rounds + exploded};
  stage.end = chain_.Wiped(watched_, stage.reached) ? TrialReaction::End::Wiped
              : chain_.OverLimit(stage.count)       ? TrialReaction::End::OverLimit
                                                    : chain_.Rounds(stage.chips, watched_, stage.reached, stage.count);
}

}  // namespace bramblox
