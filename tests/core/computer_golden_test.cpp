// The fast look-ahead against the moves the plain one recorded, and against
// the plain one itself over whole self-played games of every variant.

#include <gtest/gtest.h>

#include <string>

#include "core/computer/look_ahead.h"
#include "core/rules/tournament_games.h"
#include "reference/computer_corpus.h"
#include "reference/reference_player.h"
#include "reference/whole_games.h"
#include "support/computer_moves.h"

namespace bramblox {
namespace {

// The names appended to it begin with a slash, so the macro must be a string without a trailing
// one.
const std::string kDataDir = BRAMBLOX_TEST_DATA_DIR;

// Positions and recorded lines are paired by index, so both size checks are assertions: unequal
// files stop the test before expected[i] can run past the end. The floor of 300 keeps an emptied
// or shortened corpus from passing.
TEST(ComputerGolden, ReplaysEveryRecordedMove) {
  const auto positions = corpus::LoadPositions(kDataDir + "/computer_corpus.txt");
  const auto expected = corpus::ReadDataLines(kDataDir + "/computer_golden.txt");
  ASSERT_GE(positions.size(), 300u);
  ASSERT_EQ(positions.size(), expected.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    GameState state;
    corpus::SetUp(state, positions[i]);
    const auto square = testing::GenMove(state, positions[i].mover);
    ASSERT_TRUE(square.has_value()) << "position " << i;
    // The state is formatted after GenMove has played on it, so what the move left behind is
    // compared as well as the square.
    EXPECT_EQ(corpus::FormatResult(i, *square, state), expected[i]) << corpus::FormatPosition(positions[i]);
  }
}

TEST(ComputerGolden, ReplyOutlookMatchesPlainOneOnCorpus) {
  for (const corpus::Position& position : corpus::LoadPositions(kDataDir + "/computer_corpus.txt")) {
    GameState fast;
    corpus::SetUp(fast, position);
    const Player replier = Opponent(position.mover);
    // With no open square the replier has no reply to look ahead to, so the position is passed
    // over.
    if (!HasOpenSquare(fast.Position.Field, replier)) continue;
    // Copied before either look-ahead runs, so both start from the same position.
    GameState plain = fast;
    std::uint8_t least = 0, threes = 0, plainLeast = 0, plainThrees = 0;
    ReplyOutlook(fast, replier, least, threes);
    reference::ReplyOutlook(plain, replier, plainLeast, plainThrees);
    EXPECT_EQ(least, plainLeast) << corpus::FormatPosition(position);
    EXPECT_EQ(threes, plainThrees) << corpus::FormatPosition(position);
    // The fields were equal before the calls; this fails when one look-ahead leaves its field
    // different from the other's.
    EXPECT_EQ(fast.Position.Field, plain.Position.Field);
  }
}

// Whole games, player 1 by genmove and player 2 by the computer's turn, with
// both players; every move of the fast player must leave what the plain one
// leaves.
class SelfPlayMatchesPlainPlayer : public ::testing::TestWithParam<int> {};

// Both states stay in lockstep: each half-turn is played on both and compared before the next one.
// The checks are assertions because after a first difference the later moves would differ too and
// say nothing new. A game still undecided after 150 turns simply ends there without failing.
TEST_P(SelfPlayMatchesPlainPlayer, MoveForMove) {
  const auto game = static_cast<std::uint8_t>(GetParam());
  for (std::uint32_t seed : {7u, 2026u}) {
    GameState fast;
    fast.Progress.SetGame(game);
    PutStartingChips(fast.Position.Field, game);
    CountTallies(fast.Position);
    fast.Random.seed(seed);
    // The copy is taken after seeding, so both players draw from the same dice.
    GameState plain = fast;
    for (int turn = 0; turn < 150; ++turn) {
      const auto mine = testing::GenMove(fast, 1);
      const auto theirs = corpus::GenMove(plain, 1, reference::ComputerMove);
      ASSERT_EQ(mine.has_value(), theirs.has_value());
      ASSERT_EQ(fast.Position.Field, plain.Position.Field) << "turn " << turn;
      // Player 2 has no chips left, so the game is decided and the computer gets no turn.
      if (fast.Position.ChipTotal[2] == 0) break;
      const TurnMoves fastTurn = testing::ComputerTurn(fast);
      const TurnMoves plainTurn = reference::ComputerTurn(plain);
      ASSERT_EQ(fastTurn.count, plainTurn.count);
      ASSERT_EQ(fast.Position.Field, plain.Position.Field) << "turn " << turn;
      ASSERT_EQ(fast.Position.Score[1], plain.Position.Score[1]);
      ASSERT_EQ(fast.Position.Score[2], plain.Position.Score[2]);
      ASSERT_EQ(fast.Position.Captured, plain.Position.Captured);
      // Equal generators mean both players drew alike; a draw too many shows here even when the
      // squares agree.
      ASSERT_EQ(fast.Random, plain.Random);
      if (fast.Position.ChipTotal[1] == 0) break;
    }
  }
}

// Range leaves out its end, so this runs games 1 to 7.
INSTANTIATE_TEST_SUITE_P(EveryGame, SelfPlayMatchesPlainPlayer, ::testing::Range(1, 8));

// The whole games the plain player recorded, replayed by the fast one through
// the game controller's one path: the same squares, scores and draws.
class WholeGamesReplay : public ::testing::TestWithParam<int> {};

// Each instance reads the whole file and replays just the lines of its own game.
TEST_P(WholeGamesReplay, EveryMoveAsRecorded) {
  const auto step = [](GameState& state, Player mover) { return testing::ControllerTurn(state, mover, false); };
  std::uint32_t replayed = 0;
  for (const std::string& line : corpus::ReadDataLines(kDataDir + "/whole_games.txt")) {
    const auto record = games::ParseRecord(line);
    ASSERT_TRUE(record.has_value()) << line;
    if (record->game != GetParam()) continue;
    ++replayed;
    const games::GameRecord fast =
        games::PlayGame(record->game, record->style, record->seed, step, testing::ComputerTurn);
    EXPECT_EQ(games::FormatRecord(fast), line);
  }
  // Without this count a game with no lines in the file would pass, having compared nothing.
  EXPECT_EQ(replayed, 2 * games::kGamesPerStyle);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, WholeGamesReplay, ::testing::Range(1, 8));

}  // namespace
}  // namespace bramblox
