#include "core/computer/position_hash.h"

#include <array>
#include <bit>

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
    keys[s][0][0] = 0;  // an empty square leaves the hash as it is
  }
  return keys;
}();

std::uint64_t SquareKey(int square, TCell cell) {
  const int owner = cell.Owner < 3 ? cell.Owner : 0;
  return cell.Chips < kKeyedChips ? kKeys[square][owner][cell.Chips] : Mix(KeyInput(square, owner, cell.Chips));
}

}  // namespace

std::uint64_t BoardHash(const TField& field) {
  std::uint64_t hash = 0;
  for (int s = 0; s < kSquares; ++s) hash ^= SquareKey(s, field.Cells[s]);
  return hash;
}

std::uint64_t BoardHash(std::uint64_t hash, const TField& before, const TField& after, SquareMask changed) {
  for (; changed; changed &= changed - 1) {
    const int s = std::countr_zero(changed);
    hash ^= SquareKey(s, before.Cells[s]) ^ SquareKey(s, after.Cells[s]);
  }
  return hash;
}

std::uint64_t SideHash(Player toMove, int movesLeft) {
  return Mix(0xffff0000u | static_cast<std::uint64_t>(toMove) << 4 | static_cast<std::uint64_t>(movesLeft));
}

}  // namespace bramblox
