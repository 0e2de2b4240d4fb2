#pragma once
// The computer's dice (std::mt19937) as a game record writes them, in a form
// of the game's own that reads the same under every C++ library: the 624
// words the generator will temper and hand out next, then 0, their position.
// The form is the one libstdc++'s stream operator writes (its block of words
// and how many of them are used), so the records it wrote read as they are;
// so do the 624 last words that libc++'s writes.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace bramblox {

std::string DiceText(const std::mt19937& dice);

// The most numbers a computer's turn is taken to draw: a choice draws a few
// dozen (a shuffle of the squares, a random square); a record's turn that
// claims more is damaged.
inline constexpr std::uint16_t kMostTurnDraws = 4096;

// How many numbers take the dice from one state to the other, when it is at
// most kMostTurnDraws.
std::optional<std::uint16_t> DrawsBetween(std::mt19937 from, const std::mt19937& to);

// The dice the text holds, or nothing when it is of neither form, out of
// range, or a state stuck at zero (every draw 0 from some point on).
std::optional<std::mt19937> ReadDiceText(std::string_view text);

}  // namespace bramblox
