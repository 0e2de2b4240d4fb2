#include "core/computer/position_hash.h"

#include <array>

namespace bramblox {

namespace {

// SplitMix64's finaliser: a good spread of bits from a counter.
constexpr std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9;
  x = (x ^ (x >> 27)) * 0x94d049bb133111eb;
  return x ^ (x >> 31);
}

// Keys for chip counts 0..7 of each owner; the rare taller squares a stopped
// chain or a set-up board leaves are mixed on the spot.
constexpr int kKeyedChips = 8;

constexpr std::uint64_t KeyInput(int square, int owner, int chips) {
  return static_cast<std::uint64_t>(square) << 16 | static_cast<std::uint64_t>(owner) << 8 |
         static_cast<std::uint64_t>(chips);
}

constexpr auto kKeys = [] {
  std::array<std::array<std::array<std::uint64_t, kKeyedChips>, 3>, kSquares> keys{};
  for (int s = 0; s < kSquares; ++s) {
    for (int owner = 0; owner < 3; ++owner) {
      for (int chips = 0; chips < kKeyedChips; ++chips) keys[s][owner][chips] = Mix(KeyInput(s, owner, chips));
    }
  }
  return keys;
}();

}  // namespace

std::uint64_t PositionHash(const TField& field, Player toMove, int movesLeft) {
  std::uint64_t hash =
      Mix(0xffff0000u | static_cast<std::uint64_t>(toMove) << 4 | static_cast<std::uint64_t>(movesLeft));
  for (int s = 0; s < kSquares; ++s) {
    const TCell cell = field.Cells[s];
    if (cell.Chips == 0 && cell.Owner == 0) continue;
    const int owner = cell.Owner < 3 ? cell.Owner : 0;
    hash ^= cell.Chips < kKeyedChips ? kKeys[s][owner][cell.Chips] : Mix(KeyInput(s, owner, cell.Chips));
  }
  return hash;
}

}  // namespace bramblox
