/*
 * Picks the explosion rules by game and player, so the two sides may differ: in game 6 only player
 * 1 wraps, in game 5 only player 2.
 */
#include "core/rules/rule_variant.h"

namespace bramblox {

RuleVariant VariantFor(std::uint8_t game, Player player) {
  if (player == 1) {
    const bool wraps = game == 6 || game == 7;
    return {wraps, false, wraps ? LongChainRule::Stop : LongChainRule::None};
  }
  switch (game) {
    case 2:
    case 4:
    case 7:
      return {true, false, LongChainRule::Stop};
    case 5:
      return {true, true, LongChainRule::Clamp};
    default:  // 1, 3, 6 and anything else
      return {false, false, LongChainRule::None};
  }
}

}  // namespace bramblox
