#pragma once
// How a player's explosions behave: whether fragments leaving the board come
// back on the far side, whether they fly diagonally, and which rule cuts off
// very long chains. Which game uses which is in tournament_games.h.

#include <cstdint>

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

}  // namespace bramblox
