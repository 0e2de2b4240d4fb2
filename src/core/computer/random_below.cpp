#include "core/computer/random_below.h"

namespace bramblox {

std::uint32_t RandomBelow(std::mt19937& generator, std::uint32_t n) {
  std::uint64_t m = static_cast<std::uint64_t>(generator()) * n;
  auto low = static_cast<std::uint32_t>(m);
  if (low < n) {
    const std::uint32_t threshold = (0u - n) % n;
    // A sound generator has a draw refused at most half the time (a wide
    // range; the game's are refused once in 2^26), so it never meets the
    // bound; dice stuck at zero (a damaged state, which a record refuses)
    // would otherwise loop for ever.
    for (int redraw = 0; low < threshold && redraw < kMostRedraws; ++redraw) {
      m = static_cast<std::uint64_t>(generator()) * n;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

}  // namespace bramblox
