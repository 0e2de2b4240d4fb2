#pragma once
// The tournament game number is never held in plain form: the stored byte is
// the number with its bits rotated, and every read rotates them back.

#include <cstdint>

namespace bramblox {

std::uint8_t UnscrambleByte(std::uint8_t stored);
std::uint8_t ScrambleByte(std::uint8_t value);
// Adds step (mod 256) to the number held in stored; 255 takes one off.
void AddToScrambled(std::uint8_t& stored, std::uint8_t step);

}  // namespace bramblox
