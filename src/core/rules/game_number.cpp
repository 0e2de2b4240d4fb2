/*
 * Stores a byte rotated left by 3 bits and reads it back rotated right, so 6 is held as 48.
 */
#include "core/rules/game_number.h"

#include <bit>

namespace bramblox {

namespace {
constexpr int kRotation = 3;
}

std::uint8_t UnscrambleByte(std::uint8_t stored) { return std::rotr(stored, kRotation); }

std::uint8_t ScrambleByte(std::uint8_t value) { return std::rotl(value, kRotation); }

void AddToScrambled(std::uint8_t& stored, std::uint8_t step) {
  stored = ScrambleByte(static_cast<std::uint8_t>(UnscrambleByte(stored) + step));
}

}  // namespace bramblox
