/*
 * Checks how a click on the panel becomes a square of the field. One test body takes each case as
 * a parameter and expects either its column and row or no square at all. The pixels chosen lie
 * mostly on edges, in gaps and outside, where an error of one shows.
 */
#include <gtest/gtest.h>

#include "app/field_click.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

constexpr TClickBounds kBounds{3, 3, 361, 241};

struct ClickCase {
  int x, y;
  int column, row;  // 0: the click is ignored
};

class ClickMapping : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickMapping, TurnsPanelPixelsIntoSquares) {
  const ClickCase& k = GetParam();
  const auto square = ClickedSquare(kBounds, k.x, k.y);
  if (k.column == 0) {
    EXPECT_FALSE(square.has_value()) << k.x << "," << k.y;
    return;
  }
  ASSERT_TRUE(square.has_value()) << k.x << "," << k.y;
  EXPECT_EQ(square->Column, k.column);
  EXPECT_EQ(square->Row, k.row);
}

// Squares are 39 pixels wide at a pitch of 40: column 1 takes x 3 to 41, 42 is the gap and 43
// starts column 2. Negative pixels need their own cases: -4 / 40 is 0 in C++, so x = -1 could pass
// for column 1.
INSTANTIATE_TEST_SUITE_P(EdgesGapsAndOutside, ClickMapping,
                         ::testing::Values(ClickCase{3, 3, 1, 1}, ClickCase{41, 10, 1, 1}, ClickCase{42, 10, 0, 0},
                                           ClickCase{43, 10, 2, 1}, ClickCase{361, 10, 9, 1}, ClickCase{362, 10, 0, 0},
                                           ClickCase{10, 241, 1, 6}, ClickCase{10, 242, 0, 0}, ClickCase{10, 42, 0, 0},
                                           ClickCase{10, 43, 1, 2}, ClickCase{202, 100, 0, 0}, ClickCase{2, 10, 0, 0},
                                           ClickCase{10, 2, 0, 0}, ClickCase{-38, 10, 0, 0}, ClickCase{10, -37, 0, 0},
                                           ClickCase{-1, -1, 0, 0}, ClickCase{100000, 100, 0, 0},
                                           ClickCase{361, 241, 9, 6}, ClickCase{323, 203, 9, 6},
                                           ClickCase{322, 202, 0, 0}),
                         [](const ::testing::TestParamInfo<ClickCase>& p) {
                           return testing::PointName(p.param.x, p.param.y);
                         });

}  // namespace
}  // namespace bramblox
