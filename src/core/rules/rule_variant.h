#pragma once
// How a player's explosions behave in each tournament game: whether fragments
// leaving the board come back on the far side, whether they fly diagonally,
// and which rule cuts off very long chains.

#include <cstdint>

#include "core/rules/field.h"

namespace bramblox {

enum class LongChainRule : std::uint8_t {
  None,
  Stop,   // end the chain from wave 100 on once a side has no chips
  Clamp,  // end the chain at wave 100, full squares kept at 3 chips
};

struct RuleVariant {
  bool wraps;
  bool diagonal;
  LongChainRule longChain;
};

// Any game number outside 1..7 plays by the rules of game 1.
RuleVariant VariantFor(std::uint8_t game, Player player);

}  // namespace bramblox
