// The chain on the chip planes against the same chain played by the trial
// reaction (wave by wave whenever it runs long), from every square of every
// corpus position for both players: where the planes settle a chain, it must
// end by itself in the game too, with the same squares reached, the same
// explosions and the same chips; under the clamp rule that is the claim that
// a chain settled within 98 rounds never meets the clamp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/computer/plane_chain.h"
#include "reference/computer_corpus.h"

namespace bramblox {
namespace {

TEST(PlaneChain, SettlesAsEachChainPlayedOut) {
  std::vector<Square> lists[2];
  for (const corpus::Position& p : corpus::LoadPositions(std::string(BRAMBLOX_TEST_DATA_DIR) + "/computer_corpus.txt")) {
    TrialReaction reaction(p.game, lists[0], lists[1]);
    const TrialBoard base = TrialBoard::From(p.field);
    ChipPlanes chips;
    SquareMask owned[3]{};
    for (int i = 0; i < kSquares; ++i) {
      chips.ones |= SquareMask{base.Cells[i].Chips & 1u} << i;
      chips.twos |= SquareMask{(base.Cells[i].Chips >> 1) & 1u} << i;
      owned[base.Cells[i].Owner] |= Bit(i);
    }
    for (const Player player : {Player{1}, Player{2}}) {
      const PlaneChain chain(reaction, player);
      const Player other = Opponent(player);
      for (int square = 0; square < kSquares; ++square) {
        if (base.Cells[square].Owner == other || base.Cells[square].Chips != 3) continue;
        const std::string at = corpus::FormatPosition(p) + " player " + std::to_string(player) + " square " +
                               std::to_string(square);
        ChipPlanes after = chips;
        after.Add(Bit(square));
        SquareMask reached = Bit(square);
        ChainCount count;
        const TrialReaction::End end = chain.Rounds(after, owned[other], reached, count);
        TrialBoard played = base;
        const TrialOutcome outcome = reaction.Place(played, square, player, true);
        if (end == TrialReaction::End::Wiped) {
          ASSERT_EQ(played.Chips[other], 0) << at;
        } else if (end == TrialReaction::End::Settled && played.Chips[other] == 0) {
          // Played out, the chain stopped where the other side ran out.
          ASSERT_EQ(owned[other] & ~reached, 0u) << at;
        } else if (end == TrialReaction::End::Settled) {
          ASSERT_TRUE(outcome.local) << at;
          ASSERT_EQ(reached, outcome.touched) << at;
          ASSERT_EQ(count.explosions, outcome.explosions) << at;
          for (int i = 0; i < kSquares; ++i) ASSERT_EQ(after.Chips(i), played.Cells[i].Chips) << at << " at " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace bramblox
