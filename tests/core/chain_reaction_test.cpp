#include "core/rules/chain_reaction.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/rules/game_number.h"
#include "support/recording_display.h"

namespace bramblox {
namespace {

using testing::RecordingDisplay;
using Calls = std::vector<std::string>;

class ChainReaction : public ::testing::Test {
 protected:
  void SetUp() override { state.display = &view; }

  void Game(int number) { state.GameNumber = ScrambleByte(static_cast<std::uint8_t>(number)); }
  void Put(int c, int r, Player owner, int chips) {
    state.Field.at(c, r) = {owner, static_cast<std::uint8_t>(chips)};
  }
  TCell At(int c, int r) const { return state.Field.at(c, r); }
  int Waves() const { return view.Count("Delay 55"); }

  GameState state;
  RecordingDisplay view;
};

TEST_F(ChainReaction, ChipOnEmptySquareIsDrawnAndPaused) {
  Game(1);
  state.Captured = 7;
  PlaceChip(state, 4, 3, 2, true);
  EXPECT_EQ(At(4, 3), (TCell{2, 1}));
  EXPECT_EQ(state.Captured, 7);
  EXPECT_EQ(view.calls, (Calls{"RefreshCell 4 3", "Delay 25"}));
}

TEST_F(ChainReaction, OffScreenNothingIsDrawn) {
  Game(1);
  Put(2, 2, 1, 3);
  PlaceChip(state, 2, 2, 1, false);
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(At(2, 2), (TCell{0, 0}));
  EXPECT_EQ(At(1, 2), (TCell{1, 1}));
}

TEST_F(ChainReaction, NoViewAttachedStillAppliesTheOnScreenRule) {
  Game(1);
  state.display = nullptr;
  Put(1, 1, 1, 3);
  PlaceChip(state, 1, 1, 1, true);
  EXPECT_EQ(At(2, 1), (TCell{1, 1}));
  EXPECT_EQ(At(1, 2), (TCell{1, 1}));
}

// A fourth chip on (1,1): where the four fragments go, in their order.
struct CornerCase {
  int game;
  Player player;
  Calls calls;
};

class CornerExplosion : public ChainReaction, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerExplosion, FragmentsLandInPatternOrder) {
  const CornerCase& k = GetParam();
  Game(k.game);
  Put(1, 1, k.player, 3);
  PlaceChip(state, 1, 1, k.player, true);
  EXPECT_EQ(view.calls, k.calls);
  EXPECT_EQ(At(1, 1), (TCell{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Variants, CornerExplosion,
    ::testing::Values(
        CornerCase{1, 1, {"RefreshCell 1 1", "RefreshCell 2 1", "RefreshCell 1 2", "Delay 55"}},
        CornerCase{6, 1, {"RefreshCell 1 1", "RefreshCell 9 1", "RefreshCell 1 6", "RefreshCell 2 1", "RefreshCell 1 2", "Delay 55"}},
        CornerCase{7, 2, {"RefreshCell 1 1", "RefreshCell 9 1", "RefreshCell 1 6", "RefreshCell 2 1", "RefreshCell 1 2", "Delay 55"}},
        CornerCase{3, 2, {"RefreshCell 1 1", "RefreshCell 2 1", "RefreshCell 1 2", "Delay 55"}},
        CornerCase{5, 2, {"RefreshCell 1 1", "RefreshCell 9 2", "RefreshCell 9 6", "RefreshCell 2 6", "RefreshCell 2 2", "Delay 55"}},
        CornerCase{5, 1, {"RefreshCell 1 1", "RefreshCell 2 1", "RefreshCell 1 2", "Delay 55"}}));

// Which games let each player's fragments come back over the border.
TEST_F(ChainReaction, BorderRulePerGameAndPlayer) {
  const bool player1Wraps[8] = {false, false, false, false, false, false, true, true};
  const bool player2Wraps[8] = {false, false, true, false, true, true, false, true};
  for (int game = 1; game <= 7; ++game) {
    for (Player p = 1; p <= 2; ++p) {
      state.Field.Clear();
      Game(game);
      Put(9, 3, p, 3);
      PlaceChip(state, 9, 3, p, false);
      const bool wrapped = At(1, 2).Chips + At(1, 3).Chips + At(1, 4).Chips > 0;
      EXPECT_EQ(wrapped, (p == 1 ? player1Wraps : player2Wraps)[game]) << "game " << game << " player " << int(p);
    }
  }
}

TEST_F(ChainReaction, CaptureCountsOpponentChipsAndChains) {
  Game(1);
  Put(4, 3, 1, 3);
  Put(5, 3, 2, 3);
  Put(6, 3, 2, 2);
  PlaceChip(state, 4, 3, 1, true);
  // (5,3) is taken with its 3 chips and explodes next wave onto (6,3): 2 more.
  EXPECT_EQ(state.Captured, 5);
  EXPECT_EQ(At(5, 3), (TCell{0, 0}));
  EXPECT_EQ(At(6, 3), (TCell{1, 3}));
  EXPECT_EQ(At(4, 3), (TCell{1, 1}));
  EXPECT_EQ(Waves(), 2);
}

TEST_F(ChainReaction, SquareHitTwiceInOneWaveIsListedTwiceAndExplodesOnce) {
  Game(1);
  // (2,2) sets off (3,2) and (2,3) in wave 2; both hit (3,3), which holds 3.
  Put(2, 2, 1, 3);
  Put(3, 2, 1, 3);
  Put(2, 3, 1, 3);
  Put(3, 3, 1, 3);
  PlaceChip(state, 2, 2, 1, true);
  // Wave 3: the first entry takes (3,3) from 5 to 1; the second is skipped.
  EXPECT_EQ(At(3, 3), (TCell{1, 1}));
  EXPECT_EQ(view.Count("RefreshCell 3 3"), 1);
  EXPECT_EQ(Waves(), 3);
  EXPECT_EQ(At(2, 2), (TCell{1, 2}));
  EXPECT_EQ(At(3, 2), (TCell{1, 1}));
  EXPECT_EQ(At(2, 3), (TCell{1, 1}));
  int chips = 0;
  for (const TCell& cell : state.Field.Cells) chips += cell.Chips;
  EXPECT_EQ(chips, 13) << "no fragment left the board";
}

TEST_F(ChainReaction, ChipOnOverfullSquareOnlyRaisesTheCount) {
  Game(7);
  Put(5, 5, 2, 4);
  PlaceChip(state, 5, 5, 2, true);
  EXPECT_EQ(At(5, 5), (TCell{2, 5}));
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(ChainReaction, WavesArePacedAndTheChipIsNot) {
  Game(1);
  Put(2, 1, 1, 3);
  Put(3, 1, 1, 3);
  PlaceChip(state, 2, 1, 1, true);
  EXPECT_EQ(Waves(), 2);
  EXPECT_EQ(view.Count("Delay 25"), 0);
  EXPECT_EQ(view.calls.back(), "Delay 55") << "the last wave is paced too";
  EXPECT_EQ(At(3, 1), (TCell{0, 0}));
  EXPECT_EQ(At(4, 1), (TCell{1, 1}));
  EXPECT_EQ(At(2, 1), (TCell{1, 1}));
}

// Every square of the player full: the board holds more chips than a chain
// on the torus can settle, so only a long-chain rule ends it.
void FillBoard(GameState& state, Player owner) {
  for (TCell& cell : state.Field.Cells) cell = {owner, 3};
}

TEST_F(ChainReaction, ClampRuleEndsPlayer2sChainInGame5Before100Waves) {
  Game(5);
  FillBoard(state, 2);
  PlaceChip(state, 1, 1, 2, true);
  EXPECT_EQ(Waves(), 99);
  ASSERT_FALSE(state.ExplodeList.empty());
  for (const Square s : state.ExplodeList) EXPECT_EQ(At(s.Column, s.Row), (TCell{2, 3}));
}

TEST_F(ChainReaction, StopRuleEndsAtWave100OnceASideIsWipedOut) {
  Game(7);
  FillBoard(state, 1);
  PlaceChip(state, 1, 1, 1, true);
  EXPECT_EQ(Waves(), 99);
  bool fullLeft = false;
  for (const Square s : state.ExplodeList) fullLeft |= At(s.Column, s.Row).Chips >= 4;
  EXPECT_TRUE(fullLeft) << "squares due to explode stay full";
  EXPECT_EQ(state.ChipTotal[1], 163) << "the stop rule counts the tallies";
}

TEST_F(ChainReaction, OnlyStopRuleVariantsRecountTheTallies) {
  struct Case {
    int game;
    Player player;
    bool recounts;
  };
  for (const Case k : {Case{1, 1, false}, Case{6, 1, true}, Case{7, 1, true}, Case{2, 1, false},
                       Case{2, 2, true}, Case{4, 2, true}, Case{7, 2, true}, Case{5, 2, false},
                       Case{3, 2, false}, Case{6, 2, false}}) {
    state = GameState{};
    Game(k.game);
    Put(5, 3, k.player, 3);
    state.ChipTotal[1] = state.ChipTotal[2] = 99;
    PlaceChip(state, 5, 3, k.player, false);
    EXPECT_EQ(state.ChipTotal[k.player] != 99, k.recounts) << "game " << k.game << " player " << int(k.player);
  }
}

// A chain that ends by itself ends in the same position on screen and off it.
TEST(ChainReactionModes, OnAndOffScreenAgreeOnSettledChains) {
  std::mt19937 random(12345);
  for (int trial = 0; trial < 2000; ++trial) {
    GameState onScreen;
    onScreen.GameNumber = ScrambleByte(static_cast<std::uint8_t>(1 + trial % 7));
    for (TCell& cell : onScreen.Field.Cells) {
      const auto owner = static_cast<Player>(random() % 3);
      cell = {owner, static_cast<std::uint8_t>(owner ? 1 + random() % 3 : 0)};
    }
    const int c = 1 + static_cast<int>(random() % 9);
    const int r = 1 + static_cast<int>(random() % 6);
    const auto player = static_cast<Player>(1 + random() % 2);
    GameState offScreen = onScreen;
    PlaceChip(onScreen, c, r, player, true);
    PlaceChip(offScreen, c, r, player, false);
    // The long-chain rules count waves, and the two modes count them apart.
    bool full = false;
    for (const TCell& cell : onScreen.Field.Cells) full |= cell.Chips > 3;
    for (const TCell& cell : offScreen.Field.Cells) full |= cell.Chips > 3;
    if (full) continue;
    ASSERT_EQ(onScreen.Field, offScreen.Field) << "trial " << trial;
    ASSERT_EQ(onScreen.Captured, offScreen.Captured) << "trial " << trial;
  }
}

TEST(ChainReactionModes, WorkListsAreReusedOnceGrown) {
  GameState state;
  state.GameNumber = ScrambleByte(7);
  for (TCell& cell : state.Field.Cells) cell = {1, 3};
  const GameState start = state;
  PlaceChip(state, 3, 3, 1, false);
  const std::size_t grown = std::max(state.ExplodeList.capacity(), state.NextWaveList.capacity());
  EXPECT_GT(grown, 54u) << "off screen a wave can list more hits than there are squares";
  state.Field = start.Field;
  PlaceChip(state, 3, 3, 1, false);
  EXPECT_EQ(std::max(state.ExplodeList.capacity(), state.NextWaveList.capacity()), grown);
}

}  // namespace
}  // namespace bramblox
