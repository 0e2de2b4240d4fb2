#include "core/computer/reply_clusters.h"

#include <bit>

namespace bramblox {

ReplyClusters::ReplyClusters(TrialReaction& reaction, const ChipPlanes& chips, SquareMask others, Player replier)
    : ReplyClusters(reaction, replier) {
  Start(chips, others);
}

ReplyClusters::ReplyClusters(TrialReaction& reaction, Player replier)
    : reaction_(reaction),
      spread_(reaction.Variant(replier)),
      limit_(reaction.ExplosionLimit(replier)),
      // Under the clamp rule a chain cut short may leave the other side
      // chips that a settled chain would take, so there no wipe-out counts.
      watching_(reaction.Variant(replier).longChain != LongChainRule::Clamp) {}

void ReplyClusters::Start(const ChipPlanes& chips, SquareMask others) {
  watched_ = others;
  count_ = 1;
  Stage& first = stages_[0];
  first.end = TrialReaction::End::Settled;
  first.chips = chips;
  first.reached = 0;
  first.known = 0;
  first.explosions = 0;
}

ReplyClusters::ChainReach ReplyClusters::Reach(int three) {
  int index = 0;
  while (true) {
    if (!(stages_[index].known & Bit(three))) Settle(index, three);
    const int next = stages_[index].clusterOf[three];
    if (next < 0) break;
    index = next;
    const Stage& stage = stages_[index];
    if (stage.end == TrialReaction::End::OverLimit) return ChainReach{stage.end, stage.reached, stage.explosions};
    if (stage.end == TrialReaction::End::Wiped) return ChainReach{stage.end, kEverySquare, stage.explosions};
    if (stage.chips.Chips(three) <= 2) return ChainReach{stage.end, stage.reached, stage.explosions};
  }
  // The reply's own chip fills its square once more; no further cluster is
  // shared, so its chain runs from here on its own.
  const Stage& stage = stages_[index];
  ChipPlanes chips = stage.chips;
  chips.Add(Bit(three));
  SquareMask reached = stage.reached | Bit(three);
  int explosions = stage.explosions;
  const TrialReaction::End end = Rounds(chips, reached, explosions);
  return ChainReach{end, end == TrialReaction::End::Wiped ? kEverySquare : reached, explosions};
}

void ReplyClusters::Settle(int from, int three) {
  Stage& parent = stages_[from];
  const SquareMask threes = parent.chips.Threes();
  SquareMask members = Bit(three);
  for (SquareMask grown = members;; members = grown) {
    grown = members | (spread_.From(members).Any() & threes);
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
  const PlaneSpread::Hits hits = spread_.From(members);
  for (const SquareMask h : hits.each) stage.chips.Add(h);
  stage.chips.fours &= ~members;
  const int exploded = SquareCount(members);
  reaction_.AddFragments(static_cast<std::uint64_t>(spread_.Fragments(hits, exploded)));
  stage.reached = parent.reached | members | hits.Any();
  stage.explosions = parent.explosions + exploded;
  stage.end = Wiped(stage.reached)          ? TrialReaction::End::Wiped
              : stage.explosions > limit_     ? TrialReaction::End::OverLimit
                                              : Rounds(stage.chips, stage.reached, stage.explosions);
}

TrialReaction::End ReplyClusters::Rounds(ChipPlanes& chips, SquareMask& reached, int& explosions) {
  std::uint64_t fragments = 0;
  TrialReaction::End end = TrialReaction::End::Settled;
  while (chips.fours != 0) {
    const SquareMask full = chips.fours;
    const int exploded = SquareCount(full);
    explosions += exploded;
    if (explosions > limit_) {
      end = TrialReaction::End::OverLimit;
      break;
    }
    chips.fours = 0;  // no square holds more than 7, so each loses just that
    const PlaneSpread::Hits hits = spread_.From(full);
    for (const SquareMask h : hits.each) chips.Add(h);
    fragments += static_cast<std::uint64_t>(spread_.Fragments(hits, exploded));
    reached |= hits.Any();
    if (Wiped(reached)) {
      end = TrialReaction::End::Wiped;
      break;
    }
  }
  reaction_.AddFragments(fragments);
  return end;
}

}  // namespace bramblox
