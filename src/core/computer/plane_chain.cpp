/*
 * Plays a chain as bit-mask rounds: full squares are lifted off together, then their hits land,
 * which may fill squares for the next round.
 */
#include "core/computer/plane_chain.h"

namespace bramblox {

PlaneChain::PlaneChain(TrialReaction& reaction, Player player)
    : reaction_(reaction),
      spread_(reaction.Variant(player)),
      limit_(reaction.ExplosionLimit(player)),
      countsRounds_(reaction.Variant(player).longChain == LongChainRule::Clamp),
      watching_(!countsRounds_) {}

TrialReaction::End PlaneChain::Rounds(ChipPlanes& chips, SquareMask watched, SquareMask& reached,
                                      ChainCount& count) const {
  std::uint64_t fragments = 0;
  TrialReaction::End end = TrialReaction::End::Settled;
  while (chips.fours != 0) {
    const SquareMask full = chips.fours;
    const int exploded = SquareCount(full);
    count.explosions += exploded;
    ++count.rounds;
    // Tested before the planes change: under the clamp rule the 99th round is counted but not
    // played, and its full squares stay in chips.
    if (OverLimit(count)) {
      end = TrialReaction::End::OverLimit;
      break;
    }
    chips.fours = 0;  // no square holds more than 7, so each loses just that
    const PlaneSpread::Hits hits = spread_.From(full);
    for (const SquareMask h : hits.each) chips.Add(h);
    if (reaction_.CountsFragments()) fragments += static_cast<std::uint64_t>(spread_.Fragments(hits, exploded));
    reached |= hits.Any();
    // Stopping here can leave full squares in chips.
    if (Wiped(watched, reached)) {
      end = TrialReaction::End::Wiped;
      break;
    }
  }
  // Both early exits also pass here, so rounds already played still count as work.
  reaction_.AddFragments(fragments);
  return end;
}

}  // namespace bramblox
