/*
 * Checks how a click in panel pixels becomes a square of the field, or nothing. The first test
 * covers the geometry with a state in which each square is open; the others hold the pixel on a
 * valid square and vary the state: no game, the demo, the peer's turn and the closed border.
 */
#include <gtest/gtest.h>

#include "core/rules/field_click.h"
#include "core/rules/game_number.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

// Nine columns and six rows at a pitch of 40 pixels, 39 of square and 1 of gap. Column 1 spans x 3
// to 41, 42 is the gap, and column 9 spans 323 to 361.
constexpr TClickBounds kBounds{3, 3, 361, 241};

struct ClickCase {
  int x, y;
  int column, row;  // 0: the click is ignored
};

class ClickMapping : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickMapping, TurnsPanelPixelsIntoSquares) {
  const ClickCase& k = GetParam();
  GameState state;
  state.GameActive = 1;
  // The state holds the game number scrambled, so it has to be set through ScrambleByte. Game 1
  // leaves the border open, which the corner cases need.
  state.GameNumber = ScrambleByte(1);
  const auto square = ClickedSquare(state, kBounds, k.x, k.y);
  if (k.column == 0) {
    EXPECT_FALSE(square.has_value()) << k.x << "," << k.y;
    return;
  }
  ASSERT_TRUE(square.has_value()) << k.x << "," << k.y;
  EXPECT_EQ(square->Column, k.column);
  EXPECT_EQ(square->Row, k.row);
}

// Points just outside the top and left edges matter because integer division rounds toward zero:
// for x = 2, (2 - 3) / 40 is 0, the same as for column 1.
INSTANTIATE_TEST_SUITE_P(
    EdgesGapsAndOutside, ClickMapping,
    ::testing::Values(ClickCase{3, 3, 1, 1}, ClickCase{41, 10, 1, 1}, ClickCase{42, 10, 0, 0},
                      ClickCase{43, 10, 2, 1}, ClickCase{361, 10, 9, 1}, ClickCase{362, 10, 0, 0},
                      ClickCase{10, 241, 1, 6}, ClickCase{10, 242, 0, 0}, ClickCase{10, 42, 0, 0},
                      ClickCase{10, 43, 1, 2}, ClickCase{202, 100, 0, 0}, ClickCase{2, 10, 0, 0},
                      ClickCase{10, 2, 0, 0}, ClickCase{-38, 10, 0, 0}, ClickCase{10, -37, 0, 0},
                      ClickCase{-1, -1, 0, 0}, ClickCase{100000, 100, 0, 0}, ClickCase{361, 241, 9, 6},
                      ClickCase{323, 203, 9, 6}, ClickCase{322, 202, 0, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& p) { return testing::PointName(p.param.x, p.param.y); });

TEST(ClickedSquare, IgnoresClicksWhenNoMoveIsDue) {
  GameState state;
  state.GameNumber = ScrambleByte(1);
  EXPECT_FALSE(ClickedSquare(state, kBounds, 10, 10)) << "no game running";

  state.GameActive = 1;
  state.DemoRunning = 1;
  EXPECT_FALSE(ClickedSquare(state, kBounds, 10, 10)) << "the demo is playing";

  // Cleared first, so that the next refusal can come only from the turn and not from the demo.
  state.DemoRunning = 0;
  state.NetworkGame = 1;
  state.LocalPlayer = 2;
  state.CurrentPlayer = 1;
  EXPECT_FALSE(ClickedSquare(state, kBounds, 100, 100)) << "the peer's turn, even on an empty square";
  // Only the player to move changes, which shows that the turn alone caused the refusal.
  state.CurrentPlayer = 2;
  EXPECT_TRUE(ClickedSquare(state, kBounds, 100, 100));
}

// Pixels map as (170 - 3) / 40 = 4, so column 5, and (230 - 3) / 40 = 5, so row 6. The inner
// square (2,2) stays open in all seven games, so a refusal comes from the border and not from the
// game number.
TEST(ClickedSquare, BorderIsForbiddenInGamesThreeToFive) {
  GameState state;
  state.GameActive = 1;
  for (int game = 1; game <= 7; ++game) {
    state.GameNumber = ScrambleByte(static_cast<std::uint8_t>(game));
    const bool forbidden = game >= 3 && game <= 5;
    EXPECT_EQ(ClickedSquare(state, kBounds, 10, 100).has_value(), !forbidden) << "(1,3) in game " << game;
    EXPECT_EQ(ClickedSquare(state, kBounds, 170, 230).has_value(), !forbidden) << "(5,6) in game " << game;
    EXPECT_EQ(ClickedSquare(state, kBounds, 350, 100).has_value(), !forbidden) << "(9,3) in game " << game;
    EXPECT_TRUE(ClickedSquare(state, kBounds, 50, 50).has_value()) << "(2,2) in game " << game;
  }
}

}  // namespace
}  // namespace bramblox
