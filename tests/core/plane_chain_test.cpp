// The chain on the chip planes against the same chain played by the trial
// reaction (wave by wave whenever it runs long), from every square of every
// corpus position for both players: where the planes settle a chain, it must
// end by itself in the game too, with the same squares reached, the same
// explosions and the same chips; under the clamp rule that is the claim that
// a chain settled within 98 rounds never meets the clamp.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/computer/look_ahead.h"
#include "core/computer/plane_chain.h"
#include "core/game/moves.h"
#include "reference/computer_corpus.h"
#include "reference/reference_player.h"

namespace bramblox {
namespace {

// Every chain of either player from a three-chip square of the position.
void ExpectChainsAsPlayed(const corpus::Position& p) {
  std::vector<Square> lists[2];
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
      const std::string at =
          corpus::FormatPosition(p) + " player " + std::to_string(player) + " square " + std::to_string(square);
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

TEST(PlaneChain, SettlesAsEachChainPlayedOut) {
  for (const corpus::Position& p :
       corpus::LoadPositions(std::string(BRAMBLOX_TEST_DATA_DIR) + "/computer_corpus.txt")) {
    ExpectChainsAsPlayed(p);
  }
}

// Game 5: player 2's chain from (3,4) would settle after 141 rounds, but the
// game's waves reach wave 100 first and the clamp cuts it, leaving player 1
// two chips; the look-ahead of player 1 must play it wave by wave.
constexpr std::string_view kClampedLateSettler =
    "5 1 30 1 0 0 13 21 00 11 00 13 22 12 12 00 23 12 21 11 00 23 12 12 22 22 13 00 12 21 21 12 13 23 11 13 13 13 22 "
    "22 13 23 11 22 13 13 23 23 23 23 22 22 00 13 22 23 13 21 21 21";

TEST(PlaneChain, ChainTheClampCutsIsNotSettled) {
  const auto position = corpus::ParsePosition(kClampedLateSettler);
  ASSERT_TRUE(position.has_value());
  std::vector<Square> lists[2];
  TrialReaction reaction(5, lists[0], lists[1]);
  TrialBoard played = TrialBoard::From(position->field);
  ASSERT_TRUE(reaction.Place(played, SquareIndex(3, 4), 2, true).clamped);
  ExpectChainsAsPlayed(*position);

  GameState fast;
  corpus::SetUp(fast, *position);
  GameState plain = fast;
  const auto square = ChooseComputerMove(fast, 1);
  ASSERT_TRUE(square.has_value());
  PlayMove(fast, *square, 1);
  reference::ComputerMove(plain, 1);
  EXPECT_EQ(fast.Position.Field, plain.Position.Field);
  EXPECT_EQ(fast.Random, plain.Random);
}

}  // namespace
}  // namespace bramblox
