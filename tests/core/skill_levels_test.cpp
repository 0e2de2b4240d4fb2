// The computer's levels above the stated player: every level's move is legal
// and the same for the same dice, levels 1 to 4 the squares recorded for
// them; the strongest finds the wipe-out where one move wins and the one move
// that saves it where every other loses at once, and a seat left no square
// to play as lost; and a short match of each
// level against the one below.

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "core/computer/level_match.h"
#include "core/computer/skill_levels.h"
#include "core/rules/chain_reaction.h"
#include "core/rules/tournament_games.h"
#include "reference/computer_corpus.h"

namespace bramblox {
namespace {

// A board drawn row by row, each square as its owner digit and its chips
// ("00" empty, "13" three chips of player 1).
GameState Drawn(std::uint8_t game, const std::vector<std::string>& rows) {
  GameState state;
  state.Progress.SetGame(game);
  state.Position.MoveNumber = 40;
  for (int r = 1; r <= kRows; ++r) {
    std::istringstream line(rows[static_cast<std::size_t>(r - 1)]);
    for (int c = 1; c <= kColumns; ++c) {
      std::string square;
      line >> square;
      state.Position.Field.at(c, r) = {static_cast<Player>(square[0] - '0'),
                                       static_cast<std::uint8_t>(square[1] - '0')};
    }
  }
  CountTallies(state.Position);
  return state;
}

bool Open(const GameState& state, Square s, Player mover, SeatRules seats) {
  const Player owner = state.Position.Field.at(s.Column, s.Row).Owner;
  const bool closed =
      seats == SeatRules::Tournament && mover == 1 && BorderForbidden(state.Progress.Game(), s.Column, s.Row);
  return (owner == 0 || owner == mover) && !closed;
}

TEST(SkillLevels, EveryLevelPlaysALegalSquareAndTheSameForTheSameDice) {
  const auto positions = corpus::LoadPositions(std::string(BRAMBLOX_TEST_DATA_DIR) + "/computer_corpus.txt");
  for (int level = 1; level <= HighestLevel(); ++level) {
    // Fewer positions for the levels that think longer.
    const std::size_t step = static_cast<std::size_t>(13 << (level - 1));
    for (std::size_t i = 0; i < positions.size(); i += step) {
      for (const SeatRules seats : {SeatRules::Plain, SeatRules::Tournament}) {
        GameState first;
        corpus::SetUp(first, positions[i]);
        GameState second;
        corpus::SetUp(second, positions[i]);
        const Player mover = positions[i].mover;
        const auto a = ChooseLevelMove(first, mover, {level, seats});
        const auto b = ChooseLevelMove(second, mover, {level, seats});
        const std::string where = "level " + std::to_string(level) + " position " + std::to_string(i);
        ASSERT_TRUE(a.has_value()) << where;
        ASSERT_TRUE(b.has_value()) << where;
        EXPECT_EQ(a->Column, b->Column) << where;
        EXPECT_EQ(a->Row, b->Row) << where;
        EXPECT_TRUE(Open(first, *a, mover, seats)) << where;
        EXPECT_EQ(first.Position.Field, positions[i].field) << where << ": the board is left as it was";
        EXPECT_EQ(first.Random(), second.Random()) << where;
      }
    }
  }
}

// The squares levels 1 to 4 chose before the top level's refinements came
// in: the search they share with it must leave their choice as it was.
TEST(SkillLevels, LowerLevelsChooseTheirRecordedSquares) {
  const auto positions = corpus::LoadPositions(std::string(BRAMBLOX_TEST_DATA_DIR) + "/computer_corpus.txt");
  const auto expected = corpus::ReadDataLines(std::string(BRAMBLOX_TEST_DATA_DIR) + "/level_golden.txt");
  ASSERT_GE(expected.size(), 90u);
  for (const std::string& line : expected) {
    std::istringstream fields(line);
    int level = 0, column = 0, row = 0;
    std::size_t index = 0;
    char seats = 0;
    fields >> level >> index >> seats >> column >> row;
    ASSERT_LT(index, positions.size()) << line;
    GameState state;
    corpus::SetUp(state, positions[index]);
    const auto square = ChooseLevelMove(state, positions[index].mover,
                                        {level, seats == 'T' ? SeatRules::Tournament : SeatRules::Plain});
    ASSERT_TRUE(square.has_value()) << line;
    EXPECT_EQ(square->Column, column) << line;
    EXPECT_EQ(square->Row, row) << line;
  }
}

struct Puzzle {
  const char* name;
  std::uint8_t game;
  Player mover;
  std::vector<std::string> rows;
  Square answer;  // the saving square; {0, 0} where any wipe-out will do
};

// Each position is won by one move: the chain from some square takes the
// opponent's last chips. Other squares explode too, and take less.
const Puzzle kWipeOuts[] = {
    {"a chain of two",
     1,
     1,
     {"13 13 22 00 00 00 00 00 00", "00 21 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00 13", "00 00 00 00 00 00 00 00 00"},
     {0, 0}},
    {"over the edge on a wrapping board",
     2,
     2,
     {"23 00 00 00 00 00 00 00 12", "00 00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00", "00 00 00 00 23 00 00 00 00", "11 00 00 00 00 00 00 00 00"},
     {0, 0}},
    {"diagonally",
     5,
     2,
     {"00 00 00 00 00 00 00 00 00", "00 11 00 12 00 00 00 00 00", "00 00 23 00 00 00 00 00 00",
      "00 12 00 11 00 00 00 00 00", "00 00 00 00 00 00 23 00 00", "00 00 00 00 00 00 00 00 00"},
     {0, 0}},
    {"through the opponent's own loaded squares",
     3,
     1,
     {"00 00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00 00", "00 00 13 23 23 21 00 00 00",
      "00 00 00 00 22 00 00 00 00", "00 00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00 13"},
     {0, 0}},
};

// Each position loses at once to the opponent's explosion, whatever the mover
// plays, except one square: the explosion that strikes first.
const Puzzle kSavingMoves[] = {
    {"strike the loaded square first",
     1,
     1,
     {"21 21 21 21 21 21 21 21 21", "21 21 21 21 12 21 21 21 21", "21 21 21 13 23 11 21 21 21",
      "21 21 21 21 11 21 21 21 21", "21 21 21 21 21 21 21 21 21", "21 21 21 21 21 21 21 21 21"},
     {4, 3}},
    {"the threat comes over the edge",
     2,
     1,
     {"21 21 21 21 21 21 21 21 21", "21 21 21 21 21 21 21 21 21", "23 13 21 21 21 21 21 21 11",
      "11 21 21 21 21 21 21 21 21", "21 21 21 21 21 21 21 21 21", "21 21 21 21 21 21 21 21 21"},
     {2, 3}},
    {"player 2 against a wrapping player 1",
     6,
     2,
     {"11 11 11 11 11 11 11 11 11", "11 11 11 11 11 11 11 11 11", "11 11 11 11 11 11 11 11 11",
      "11 11 11 11 11 11 11 11 11", "22 11 11 11 11 11 11 11 23", "11 11 11 11 11 11 11 11 13"},
     {9, 5}},
};

TEST(SkillLevels, StrongestFindsTheWipeOut) {
  for (const Puzzle& puzzle : kWipeOuts) {
    GameState state = Drawn(puzzle.game, puzzle.rows);
    const auto square = ChooseLevelMove(state, puzzle.mover, {HighestLevel(), SeatRules::Plain});
    ASSERT_TRUE(square.has_value()) << puzzle.name;
    PlaceChip(state, square->Column, square->Row, puzzle.mover, true);
    CountTallies(state.Position);
    EXPECT_EQ(state.Position.ChipTotal[Opponent(puzzle.mover)], 0) << puzzle.name;
  }
}

TEST(SkillLevels, StrongestFindsTheOnlySavingMove) {
  for (const Puzzle& puzzle : kSavingMoves) {
    GameState state = Drawn(puzzle.game, puzzle.rows);
    const auto square = ChooseLevelMove(state, puzzle.mover, {HighestLevel(), SeatRules::Plain});
    ASSERT_TRUE(square.has_value()) << puzzle.name;
    EXPECT_EQ(square->Column, puzzle.answer.Column) << puzzle.name;
    EXPECT_EQ(square->Row, puzzle.answer.Row) << puzzle.name;
  }
}

// Game 3 closes the border to player 1, who holds one square inside it:
// player 2's explosion on the border at (5, 1) takes it, and player 1, left
// no square it may play, loses. The strongest level plays it as the win it is.
TEST(SkillLevels, StrongestSeesASeatLeftNoSquareLoses) {
  const GameState state =
      Drawn(3, {"11 11 11 11 23 11 11 11 11", "11 21 21 21 11 21 21 21 11", "11 21 21 21 21 21 21 21 11",
                "11 21 21 21 21 21 21 21 11", "11 21 21 21 21 21 21 21 11", "11 11 11 11 11 11 11 11 11"});
  std::mt19937 dice(3);
  const SearchOutcome outcome = Search(SearchRules::For(3, SeatRules::Tournament), LevelLimits(HighestLevel()))
                                    .Choose(state.Position.Field, 2, 1, dice);
  ASSERT_TRUE(outcome.move.has_value());
  EXPECT_EQ(outcome.move->Column, 5);
  EXPECT_EQ(outcome.move->Row, 1);
  EXPECT_EQ(outcome.score, Search::kWin - 1);
}

// A stop set before the search begins ends it at its first position, inside
// the first iteration: the work of one move, not of the budget. A flag left
// unset changes nothing: the same move for the same work as with none.
TEST(SkillLevels, StopFlagEndsTheSearchInsideItsFirstIteration) {
  const Puzzle& dense = kSavingMoves[2];
  const GameState state = Drawn(dense.game, dense.rows);
  const SearchRules rules = SearchRules::For(dense.game, SeatRules::Tournament);
  // Level 3, and the top level with its refinements.
  for (const int level : {3, HighestLevel()}) {
    const auto choose = [&](const std::atomic<bool>* stop) {
      SearchLimits limits = LevelLimits(level);
      limits.stop = stop;
      std::mt19937 dice(7);
      return Search(rules, limits).Choose(state.Position.Field, dense.mover, 1, dice);
    };
    const std::atomic<bool> stopped{true};
    const SearchOutcome cut = choose(&stopped);
    EXPECT_EQ(cut.depth, 0) << "level " << level;
    EXPECT_LT(cut.work, LevelLimits(level).work / 100) << "level " << level;

    const std::atomic<bool> unset{false};
    const SearchOutcome flagged = choose(&unset);
    const SearchOutcome plain = choose(nullptr);
    EXPECT_GT(flagged.depth, 1) << "level " << level;
    EXPECT_EQ(flagged.work, plain.work) << "level " << level;
    ASSERT_TRUE(flagged.move && plain.move) << "level " << level;
    EXPECT_EQ(flagged.move->Column, plain.move->Column) << "level " << level;
    EXPECT_EQ(flagged.move->Row, plain.move->Row) << "level " << level;
  }
}

// A short match in the games where neither seat wraps, from both seats: each
// of the quicker levels against the one below (the strongest takes seconds a
// game). The full measure is bramblox_level_match's.
TEST(SkillLevels, WinsMostOfAShortMatch) {
  const std::pair<int, int> pairings[] = {{1, 0}, {2, 1}, {3, 2}};
  for (const auto& [level, below] : pairings) {
    int wins = 0;
    for (const std::uint8_t game : {1, 3}) {
      for (Player seat = 1; seat <= 2; ++seat) {
        MatchGame match{game, {0, 0, 0}, SeatRules::Plain, static_cast<std::uint32_t>(level * 10 + seat), 400};
        match.levels[seat] = level;
        match.levels[Opponent(seat)] = below;
        wins += PlayMatchGame(match).winner == seat;
      }
    }
    EXPECT_GE(wins, 3) << "level " << level << " against " << below << " won " << wins << " of 4";
  }
}

}  // namespace
}  // namespace bramblox
