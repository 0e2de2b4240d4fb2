// Where the replies reach by clusters against each reply played out, on
// every corpus position and on the position after each explosive trial move,
// for both players.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/computer/reply_clusters.h"
#include "reference/computer_corpus.h"

namespace bramblox {
namespace {

// An ASSERT that fails here leaves only this function; the caller goes on with its next position,
// and the text in where tells which one failed.
void ExpectSameReach(const TrialBoard& position, Player replier, TrialReaction& reaction, const std::string& where) {
  const Player other = Opponent(replier);
  ChipPlanes chips;
  SquareMask others = 0;
  for (int i = 0; i < kSquares; ++i) {
    // The two planes hold the low and the high bit of a chip count from 0 to 3: 2 chips set a bit
    // in twos alone, 3 chips set one in both.
    chips.ones |= SquareMask{position.Cells[i].Chips & 1u} << i;
    chips.twos |= SquareMask{(position.Cells[i].Chips >> 1) & 1u} << i;
    others |= SquareMask{position.Cells[i].Owner == other} << i;
  }
  // Built once from the position and then asked about every three, so each reply is played on a
  // fresh copy of that same position.
  ReplyClusters clusters(reaction, chips, others, replier);
  for (int three = 0; three < kSquares; ++three) {
    if (position.Cells[three].Owner != replier || position.Cells[three].Chips != 3) continue;
    const ReplyClusters::ChainReach reach = clusters.Reach(three);
    TrialBoard played = position;
    const TrialOutcome outcome = reaction.Place(played, three, replier);
    const std::string at = where + " reply " + std::to_string(three);
    switch (reach.end) {
      case TrialReaction::End::OverLimit:
        break;  // played out by the look-ahead
      case TrialReaction::End::Wiped:
        // When the other side is wiped out, the squares reached and the number of explosions are
        // not compared.
        ASSERT_EQ(played.Chips[other], 0) << at;
        break;
      case TrialReaction::End::Settled:
        ASSERT_TRUE(outcome.local) << at;
        ASSERT_EQ(reach.reached, outcome.touched) << at;
        ASSERT_EQ(reach.count.explosions, outcome.explosions) << at;
        for (int i = 0; i < kSquares; ++i) {
          const TCell cell = played.Cells[i];
          if (reach.reached & Bit(i)) {
            // A reached square belongs to the replier or, if no chips are left on it, to nobody;
            // every other square must be just as it was, owner and chips.
            ASSERT_EQ(cell.Owner, cell.Chips == 0 ? 0 : replier) << at << " square " << i;
          } else {
            ASSERT_EQ(cell, position.Cells[i]) << at << " square " << i;
          }
        }
        break;
    }
  }
}

TEST(ReplyClusters, ReachAsEachReplyPlayedOut) {
  std::vector<Square> lists[2];
  for (const corpus::Position& p :
       corpus::LoadPositions(std::string(BRAMBLOX_TEST_DATA_DIR) + "/computer_corpus.txt")) {
    TrialReaction reaction(p.game, lists[0], lists[1]);
    const TrialBoard base = TrialBoard::From(p.field);
    const std::string where = corpus::FormatPosition(p);
    for (const Player replier : {Player{1}, Player{2}}) {
      ExpectSameReach(base, replier, reaction, where);
      // After an explosive trial of the other side, as the look-ahead asks.
      for (int square = 0; square < kSquares; ++square) {
        const TCell cell = base.Cells[square];
        if (cell.Owner != Opponent(replier) || cell.Chips != 3) continue;
        TrialBoard position = base;
        reaction.Place(position, square, Opponent(replier));
        // Where the trial did not settle, or left the replier without chips, there is no reply to
        // compare.
        if (!position.Settled || position.Chips[replier] == 0) continue;
        ExpectSameReach(position, replier, reaction, where + " trial " + std::to_string(square));
      }
    }
  }
}

}  // namespace
}  // namespace bramblox
