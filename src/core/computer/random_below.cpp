#include "core/computer/random_below.h"

namespace bramblox {

std::uint32_t RandomBelow(std::mt19937& generator, std::uint32_t n) {
  std::uint64_t m = static_cast<std::uint64_t>(generator()) * n;
  auto low = static_cast<std::uint32_t>(m);
  if (low < n) {
    const std::uint32_t threshold = (0u - n) % n;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(generator()) * n;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

}  // namespace bramblox
