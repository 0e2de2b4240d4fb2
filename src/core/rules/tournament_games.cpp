/*
 * Answers what depends on the game number from one constant table, and sets up the board by
 * looking up the game's row in it.
 */
#include "core/rules/tournament_games.h"

namespace bramblox {

namespace {

// Column 0 alone marks a missing chip, since board columns count from 1.
constexpr Square kNoChip{0, 0};
constexpr Square kTopLeft{1, 1};
constexpr Square kBottomRight{9, 6};
constexpr Square kInnerTopLeft{2, 2};
constexpr Square kInnerBottomRight{8, 5};

constexpr RuleVariant kClassic{false, false, LongChainRule::None};
// From wave 100 on, Stop ends a chain once either side has no chips.
constexpr RuleVariant kWrapping{true, false, LongChainRule::Stop};
// At wave 100 Clamp cuts the waiting squares to 3 chips and ends the chain.
constexpr RuleVariant kWrappingDiagonal{true, true, LongChainRule::Clamp};

// Row n is game n; row 8 stands for every number above 7.
constexpr TournamentGame kGames[9] = {
    {{kNoChip, kNoChip, kNoChip}, {kClassic, kClassic, kClassic}, false, 1, true},
    {{kNoChip, kTopLeft, kBottomRight}, {kClassic, kClassic, kClassic}, false, 1, true},
    {{kNoChip, kTopLeft, kBottomRight}, {kClassic, kClassic, kWrapping}, false, 1, true},
    {{kNoChip, kInnerTopLeft, kInnerBottomRight}, {kClassic, kClassic, kClassic}, true, 1, true},
    {{kNoChip, kInnerTopLeft, kInnerBottomRight}, {kClassic, kClassic, kWrapping}, true, 1, false},
    {{kNoChip, kInnerTopLeft, kInnerBottomRight}, {kClassic, kClassic, kWrappingDiagonal}, true, 1, false},
    {{kNoChip, kTopLeft, kBottomRight}, {kClassic, kWrapping, kClassic}, false, 2, false},
    {{kNoChip, kTopLeft, kBottomRight}, {kClassic, kWrapping, kWrapping}, false, 2, false},
    {{kNoChip, kNoChip, kNoChip}, {kClassic, kClassic, kClassic}, false, 1, false},
};

}  // namespace

// Numbers 8 to 255 share row 8, so no byte value reads past the nine rows.
const TournamentGame& GameRules(std::uint8_t game) { return kGames[game <= 7 ? game : 8]; }

void PutStartingChips(TField& field, std::uint8_t game) {
  field.Clear();
  const TournamentGame& rules = GameRules(game);
  for (Player p = 1; p <= 2; ++p) {
    // The player number is both index and chip owner, so slot 0 is never read here.
    const Square s = rules.start[p];
    if (s.Column != 0) field.at(s.Column, s.Row) = {p, 1};
  }
}

}  // namespace bramblox
