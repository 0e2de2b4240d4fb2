#pragma once
#include <cstdint>
#include <random>

namespace bramblox {

// Draws after the first that RandomBelow makes at most: past them it takes
// the last draw as it stands, slightly uneven but never stuck.
inline constexpr int kMostRedraws = 64;

// A uniform integer in 0..n-1 (n >= 1), by Lemire's multiply-shift with
// rejection, so every game replays exactly from its seed.
std::uint32_t RandomBelow(std::mt19937& generator, std::uint32_t n);

}  // namespace bramblox
