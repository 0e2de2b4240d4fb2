/*
 * Checks PlaceChip: where an exploding square's fragments go in each game and for each player,
 * what is captured, how endless chains are cut, and what the MoveRecord holds. The fixture's Play
 * copies the board, makes the move in the recorded mode and keeps both, so a test can compare the
 * final field, the record as text, and the record replayed on the copy. A square explodes on
 * reaching four chips, and the squares this fills explode in the next wave. Passing false to
 * PlaceChip plays a trial, which records nothing.
 */
#include "core/rules/chain_reaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace bramblox {
namespace {

using Calls = std::vector<std::string>;

// The record as a list: "C R" for each square changed, "wave" at the end of
// each wave of a chain, "chip" after a chip that set off none, "clamp C R"
// for a square the clamp rule cut.
Calls Listed(const MoveRecord& record) {
  Calls calls;
  // Within a wave each exploding square comes first, followed by the squares its fragments
  // reached.
  for (std::size_t wave = 0; wave < record.WaveCount(); ++wave) {
    for (const SquareChange& change : record.Wave(wave)) {
      calls.push_back(std::to_string(change.square.Column) + ' ' + std::to_string(change.square.Row));
    }
    // A quiet record can hold one wave, the single chip, or none at all, in which case nothing is
    // listed.
    calls.emplace_back(record.quiet ? "chip" : "wave");
  }
  for (const SquareChange& change : record.clamped) {
    calls.push_back("clamp " + std::to_string(change.square.Column) + ' ' + std::to_string(change.square.Row));
  }
  return calls;
}

// The board before the move with every change of its record applied in order.
TField Replayed(TField before, const MoveRecord& record) {
  // Each change holds the square's new content and not a difference, so a later entry for the same
  // square overwrites an earlier one and the order matters. The clamped and overfull squares come
  // last because they describe how the board was left when the chain was cut.
  for (const SquareChange& change : record.changes) before.at(change.square.Column, change.square.Row) = change.now;
  for (const SquareChange& change : record.clamped) before.at(change.square.Column, change.square.Row) = change.now;
  for (const SquareChange& change : record.leftFull) before.at(change.square.Column, change.square.Row) = change.now;
  return before;
}

class ChainReaction : public ::testing::Test {
 protected:
  // The game number selects the border, pattern and long-chain rules, so it is set before the
  // move.
  void Game(int number) { state.Progress.SetGame(static_cast<std::uint8_t>(number)); }
  void Put(int c, int r, Player owner, int chips) {
    state.Position.Field.at(c, r) = {owner, static_cast<std::uint8_t>(chips)};
  }
  // The move as the game plays it, recorded.
  void Play(int c, int r, Player player) {
    // Copied first, since PlaceChip changes the field in place.
    before = state.Position.Field;
    PlaceChip(state, c, r, player, true, &record);
  }
  TCell At(int c, int r) const { return state.Position.Field.at(c, r); }
  // A quiet chip counts as 0 waves here even though its record has one.
  int Waves() const { return record.quiet ? 0 : static_cast<int>(record.WaveCount()); }

  GameState state;
  TField before{};
  MoveRecord record;
};

TEST_F(ChainReaction, ChipOnEmptySquareIsRecordedQuiet) {
  Game(1);
  // A starting value other than 0 shows that the move neither adds to the count nor resets it.
  state.Position.Captured = 7;
  Play(4, 3, 2);
  EXPECT_EQ(At(4, 3), (TCell{2, 1}));
  EXPECT_EQ(state.Position.Captured, 7);
  EXPECT_EQ(Listed(record), (Calls{"4 3", "chip"}));
  EXPECT_EQ(record.square.Column, 4);
  EXPECT_EQ(record.player, 2);
}

TEST_F(ChainReaction, InATrialNothingIsRecorded) {
  Game(1);
  Put(2, 2, 1, 3);
  // The record is passed in on purpose: the false before it is what keeps it empty.
  PlaceChip(state, 2, 2, 1, false, &record);
  EXPECT_TRUE(record.changes.empty()) << "a trial changes what the game would not draw";
  EXPECT_EQ(At(2, 2), (TCell{0, 0}));
  EXPECT_EQ(At(1, 2), (TCell{1, 1}));
}

TEST_F(ChainReaction, NoRecordAskedForStillAppliesTheGamesRule) {
  Game(1);
  Put(1, 1, 1, 3);
  // Two of the four fragments leave the board at the corner, as game 1 has no way back over the
  // border for player 1.
  PlaceChip(state, 1, 1, 1, true);
  EXPECT_EQ(At(2, 1), (TCell{1, 1}));
  EXPECT_EQ(At(1, 2), (TCell{1, 1}));
}

// A fourth chip on (1,1): where the four fragments go, in their order.
struct CornerCase {
  int game;
  Player player;
  // The exploding square, then the fragments in the order they land; one lost over the border has
  // no entry.
  Calls calls;
};

class CornerExplosion : public ChainReaction, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerExplosion, FragmentsLandInPatternOrder) {
  const CornerCase& k = GetParam();
  Game(k.game);
  Put(1, 1, k.player, 3);
  Play(1, 1, k.player);
  EXPECT_EQ(Listed(record), k.calls);
  // Four chips less four leaves none, and an emptied square also loses its owner.
  EXPECT_EQ(At(1, 1), (TCell{0, 0}));
}

// The straight pattern goes left, up, right, down. In games 6 and 7 the left fragment of (1,1)
// comes back at (9,1) and the upper one at (1,6); without wrapping only (2,1) and (1,2) remain.
// Player 2 in game 5 throws diagonally, here to (9,2), (9,6), (2,6) and (2,2), while player 1 in
// the same game keeps the straight pattern.
INSTANTIATE_TEST_SUITE_P(Variants, CornerExplosion,
                         ::testing::Values(CornerCase{1, 1, {"1 1", "2 1", "1 2", "wave"}},
                                           CornerCase{6, 1, {"1 1", "9 1", "1 6", "2 1", "1 2", "wave"}},
                                           CornerCase{7, 2, {"1 1", "9 1", "1 6", "2 1", "1 2", "wave"}},
                                           CornerCase{3, 2, {"1 1", "2 1", "1 2", "wave"}},
                                           CornerCase{5, 2, {"1 1", "9 2", "9 6", "2 6", "2 2", "wave"}},
                                           CornerCase{5, 1, {"1 1", "2 1", "1 2", "wave"}}));

// Which games let each player's fragments come back over the border.
TEST_F(ChainReaction, BorderRulePerGameAndPlayer) {
  // Indexed by game number, so entry 0 is only a filler.
  const bool player1Wraps[8] = {false, false, false, false, false, false, true, true};
  const bool player2Wraps[8] = {false, false, true, false, true, true, false, true};
  for (int game = 1; game <= 7; ++game) {
    for (Player p = 1; p <= 2; ++p) {
      state.Position.Field.Clear();
      Game(game);
      Put(9, 3, p, 3);
      PlaceChip(state, 9, 3, p, false);
      // A straight fragment from (9,3) comes back at (1,3), the diagonal ones of game 5 at (1,2)
      // and (1,4), so all three squares are looked at.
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
  Play(4, 3, 1);
  // (5,3) is taken with its 3 chips and explodes next wave onto (6,3): 2 more.
  EXPECT_EQ(state.Position.Captured, 5);
  EXPECT_EQ(At(5, 3), (TCell{0, 0}));
  // A captured square keeps its chips and gains the fragment: 2 + 1 = 3, now player 1's, and one
  // short of exploding.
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
  Play(2, 2, 1);
  // Wave 3: the first entry takes (3,3) from 5 to 1; the second is skipped.
  EXPECT_EQ(At(3, 3), (TCell{1, 1}));
  const Calls listed = Listed(record);
  // A hit that fills a square is not listed when it lands; the square appears only when it
  // explodes. Both hits of wave 2 are therefore absent, and the single entry is the explosion of
  // wave 3.
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "3 3"), 1);
  EXPECT_EQ(Waves(), 3);
  // Empty after wave 1, then one fragment each from (3,2) and (2,3).
  EXPECT_EQ(At(2, 2), (TCell{1, 2}));
  EXPECT_EQ(At(3, 2), (TCell{1, 1}));
  EXPECT_EQ(At(2, 3), (TCell{1, 1}));
  int chips = 0;
  for (const TCell& cell : state.Position.Field.Cells) chips += cell.Chips;
  // Four squares of 3 and the chip played make 13, and no explosion here touches the border.
  EXPECT_EQ(chips, 13) << "no fragment left the board";
}

TEST_F(ChainReaction, ChipOnOverfullSquareOnlyRaisesTheCount) {
  Game(7);
  // Four chips on a resting square is what the stop rule can leave behind. A fifth does not set it
  // off.
  Put(5, 5, 2, 4);
  Play(5, 5, 2);
  EXPECT_EQ(At(5, 5), (TCell{2, 5}));
  EXPECT_TRUE(record.quiet);
  EXPECT_EQ(record.WaveCount(), 0u) << "nothing to show, no pause";
}

TEST_F(ChainReaction, AChainIsRecordedWaveByWave) {
  Game(1);
  Put(2, 1, 1, 3);
  Put(3, 1, 1, 3);
  Play(2, 1, 1);
  EXPECT_EQ(Waves(), 2);
  EXPECT_FALSE(record.quiet);
  // The first wave also hits (3,1), raising it to 4, but that shows only as the explosion opening
  // the second wave. (2,1) is listed twice, first emptied and then holding the one chip that came
  // back.
  EXPECT_EQ(Listed(record), (Calls{"2 1", "1 1", "2 2", "wave", "3 1", "2 1", "4 1", "3 2", "wave"}));
  EXPECT_EQ(At(3, 1), (TCell{0, 0}));
  EXPECT_EQ(At(4, 1), (TCell{1, 1}));
  EXPECT_EQ(At(2, 1), (TCell{1, 1}));
}

// Every square of the player full: the board holds more chips than a chain
// on the torus can settle, so only a long-chain rule ends it.
void FillBoard(GameState& state, Player owner) {
  // 54 squares of 3 are 162 chips, the most that can lie still; the chip played makes 163, and
  // where fragments wrap none is lost.
  for (TCell& cell : state.Position.Field.Cells) cell = {owner, 3};
}

TEST_F(ChainReaction, ClampRuleEndsPlayer2sChainInGame5Before100Waves) {
  Game(5);
  FillBoard(state, 2);
  Play(1, 1, 2);
  EXPECT_EQ(Waves(), 99);
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(state.ExplodeList.empty());
  // Cut to 3, one below exploding, so the board is left at rest.
  for (const Square s : state.ExplodeList) EXPECT_EQ(At(s.Column, s.Row), (TCell{2, 3}));
  EXPECT_EQ(record.clamped.size(), state.ExplodeList.size()) << "every square the clamp cut is recorded";
}

TEST_F(ChainReaction, StopRuleEndsAtWave100OnceASideIsWipedOut) {
  Game(7);
  FillBoard(state, 1);
  Play(1, 1, 1);
  EXPECT_EQ(Waves(), 99);
  bool fullLeft = false;
  for (const Square s : state.ExplodeList) fullLeft |= At(s.Column, s.Row).Chips >= 4;
  EXPECT_TRUE(fullLeft) << "squares due to explode stay full";
  EXPECT_FALSE(record.leftFull.empty()) << "and are recorded apart";
  // The 162 chips of the full board and the one played; game 7 wraps for player 1, so all are
  // still there.
  EXPECT_EQ(state.Position.ChipTotal[1], 163) << "the stop rule counts the tallies";
}

TEST_F(ChainReaction, OnlyStopRuleVariantsRecountTheTallies) {
  struct Case {
    int game;
    Player player;
    bool recounts;
  };
  // The rows that recount are the wrapping ones of BorderRulePerGameAndPlayer, except player 2 in
  // game 5, whose long chains are clamped instead.
  for (const Case k : {Case{1, 1, false}, Case{6, 1, true}, Case{7, 1, true}, Case{2, 1, false}, Case{2, 2, true},
                       Case{4, 2, true}, Case{7, 2, true}, Case{5, 2, false}, Case{3, 2, false}, Case{6, 2, false}}) {
    // A new state for each case, so that no chips or tallies carry over.
    state = GameState{};
    Game(k.game);
    Put(5, 3, k.player, 3);
    // 99 is a marker: a recount replaces it with the real total, here the 4 fragments round (5,3),
    // while a variant that does not recount leaves it.
    state.Position.ChipTotal[1] = state.Position.ChipTotal[2] = 99;
    PlaceChip(state, 5, 3, k.player, false);
    EXPECT_EQ(state.Position.ChipTotal[k.player] != 99, k.recounts) << "game " << k.game << " player " << int(k.player);
  }
}

// The record, replayed on the board before the move, gives the board after
// it: every change is there, in an order that ends where the game ended.
struct RecordCase {
  const char* name;
  int game;
  Player player;
  int column, row;
  // Sets up the board after the game is chosen and before the chip is played on (column, row).
  void (*arrange)(GameState&);
  // Explosion waves expected, as Waves() counts them.
  int waves;
};

class MoveRecordReplay : public ChainReaction, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(MoveRecordReplay, EndsWhereTheChainEnded) {
  const RecordCase& k = GetParam();
  Game(k.game);
  k.arrange(state);
  Play(k.column, k.row, k.player);
  // Compares owners as well as chips, so a capture missing from the record would show.
  EXPECT_EQ(Replayed(before, record), state.Position.Field) << k.name;
  EXPECT_EQ(Waves(), k.waves) << k.name;
}

void Corner(GameState& s) { s.Position.Field.at(1, 1) = {1, 3}; }
// Played at (5,1), the chain spreads both ways along the border: column 5, then 4 and 6, then 3
// and 7, which makes three waves. It takes player 1's two chips on (5,2) in the first.
void EdgeChain(GameState& s) {
  for (int c = 3; c <= 7; ++c) s.Position.Field.at(c, 1) = {2, 3};
  s.Position.Field.at(5, 2) = {1, 2};
}
// (9,3) reaches (1,3) over the border, and that fills player 1's square (1,4), which explodes for
// player 2 in the third wave.
void WrapChain(GameState& s) {
  s.Position.Field.at(9, 3) = {2, 3};
  s.Position.Field.at(1, 3) = {2, 3};
  s.Position.Field.at(1, 4) = {1, 3};
}
// The fragment from (5,3) fills (6,4) diagonally and another captures (4,2); (6,4) then throws one
// back to (5,3).
void Diagonal(GameState& s) {
  s.Position.Field.at(5, 3) = {2, 3};
  s.Position.Field.at(6, 4) = {2, 3};
  s.Position.Field.at(4, 2) = {1, 1};
}
// Plain wrappers, because `arrange` takes the state alone and FillBoard also needs an owner.
void Full(GameState& s) { FillBoard(s, 2); }
void FullOfOne(GameState& s) { FillBoard(s, 1); }

// The last two cases run into the long-chain rules, so their replay also needs the clamped and
// leftFull lists.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRecordReplay,
    ::testing::Values(RecordCase{"corner", 1, 1, 1, 1, Corner, 1}, RecordCase{"edge", 1, 2, 5, 1, EdgeChain, 3},
                      RecordCase{"wrap", 2, 2, 9, 3, WrapChain, 3}, RecordCase{"diagonal", 5, 2, 5, 3, Diagonal, 2},
                      RecordCase{"clamp", 5, 2, 1, 1, Full, 99}, RecordCase{"stop", 7, 1, 1, 1, FullOfOne, 99}),
    [](const ::testing::TestParamInfo<RecordCase>& p) { return std::string(p.param.name); });

// A chain that ends by itself ends in the same position on screen and off it.
TEST(ChainReactionModes, OnAndOffScreenAgreeOnSettledChains) {
  // A fixed seed, with plain remainders and no library distributions, gives the same boards on
  // every platform, so a reported trial number can be replayed.
  std::mt19937 random(12345);
  for (int trial = 0; trial < 2000; ++trial) {
    GameState onScreen;
    onScreen.Progress.SetGame(static_cast<std::uint8_t>(1 + trial % 7));
    for (TCell& cell : onScreen.Position.Field.Cells) {
      const auto owner = static_cast<Player>(random() % 3);
      // Owned squares hold 1 to 3 chips and unowned ones 0, so no square is full before the move.
      cell = {owner, static_cast<std::uint8_t>(owner ? 1 + random() % 3 : 0)};
    }
    const int c = 1 + static_cast<int>(random() % 9);
    const int r = 1 + static_cast<int>(random() % 6);
    const auto player = static_cast<Player>(1 + random() % 2);
    // Copied before either move, so both modes start from the same board.
    GameState offScreen = onScreen;
    PlaceChip(onScreen, c, r, player, true);
    PlaceChip(offScreen, c, r, player, false);
    // The long-chain rules count waves, and the two modes count them apart.
    bool full = false;
    // More than 3 chips on a square means that squares were left full in at least one mode, so the
    // boards need not agree and the trial is passed over.
    for (const TCell& cell : onScreen.Position.Field.Cells) full |= cell.Chips > 3;
    for (const TCell& cell : offScreen.Position.Field.Cells) full |= cell.Chips > 3;
    if (full) continue;
    ASSERT_EQ(onScreen.Position.Field, offScreen.Position.Field) << "trial " << trial;
    ASSERT_EQ(onScreen.Position.Captured, offScreen.Position.Captured) << "trial " << trial;
  }
}

TEST(ChainReactionModes, WorkListsAreReusedOnceGrown) {
  GameState state;
  state.Progress.SetGame(7);
  for (TCell& cell : state.Position.Field.Cells) cell = {1, 3};
  const GameState start = state;
  PlaceChip(state, 3, 3, 1, false);
  // The larger of the two capacities is compared, so it does not matter which list held the
  // biggest wave.
  const std::size_t grown = std::max(state.ExplodeList.capacity(), state.NextWaveList.capacity());
  // The board has 9 x 6 = 54 squares, and a square hit several times in one wave is listed for
  // each hit.
  EXPECT_GT(grown, 54u) << "off screen a wave can list more hits than there are squares";
  // Only the field is put back, leaving the lists as the first move grew them; the same move then
  // needs no more room.
  state.Position.Field = start.Position.Field;
  PlaceChip(state, 3, 3, 1, false);
  EXPECT_EQ(std::max(state.ExplodeList.capacity(), state.NextWaveList.capacity()), grown);
}

}  // namespace
}  // namespace bramblox
