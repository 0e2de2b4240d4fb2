#include "core/game/record_dice.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <vector>

namespace bramblox {

namespace {

constexpr std::size_t kWords = 624;
constexpr std::size_t kShift = 397;
constexpr std::uint32_t kUpper = 0x80000000u;
constexpr std::uint32_t kLower = 0x7FFFFFFFu;
constexpr std::uint32_t kTwist = 0x9908B0DFu;

using Block = std::array<std::uint32_t, kWords>;

// The generator's own steps, by its published definition.
std::uint32_t Untemper(std::uint32_t y) {
  y ^= y >> 18;
  std::uint32_t x = y;
  for (int i = 0; i < 3; ++i) x = y ^ ((x << 15) & 0xEFC60000u);
  y = x;
  for (int i = 0; i < 5; ++i) x = y ^ ((x << 7) & 0x9D2C5680u);
  return x ^ (x >> 11) ^ (x >> 22);
}

std::uint32_t Mix(std::uint32_t y) { return (y >> 1) ^ ((y & 1u) ? kTwist : 0u); }

std::uint32_t Unmix(std::uint32_t t) {
  const std::uint32_t odd = t >> 31;  // Mix's shift leaves the top bit clear
  if (odd) t ^= kTwist;
  return (t << 1) | odd;
}

// The block that follows the given one.
Block Twist(Block x) {
  for (std::size_t i = 0; i < kWords; ++i) {
    const std::uint32_t y = (x[i] & kUpper) | (x[(i + 1) % kWords] & kLower);
    x[i] = x[(i + kShift) % kWords] ^ Mix(y);
  }
  return x;
}

// The block the given one follows, but for the low 31 bits of its first
// word, which no later word depends on (left 0).
Block Untwist(const Block& next) {
  Block x{};
  for (std::size_t k = kWords; k-- > kWords - kShift;) {
    const std::uint32_t y = Unmix(next[k] ^ next[k + kShift - kWords]);
    x[k] |= y & kUpper;
    if (k + 1 < kWords) x[k + 1] |= y & kLower;
  }
  for (std::size_t k = kWords - kShift; k-- > 0;) {
    const std::uint32_t y = Unmix(next[k] ^ x[k + kShift]);
    x[k] |= y & kUpper;
    x[k + 1] |= y & kLower;
  }
  return x;
}

// The words the dice hand out next, untempered.
Block Ahead(std::mt19937 dice) {
  Block ahead;
  for (std::uint32_t& word : ahead) word = Untemper(static_cast<std::uint32_t>(dice()));
  return ahead;
}

// From the words ahead, through the library's own reading: the block before
// them, at its end, is read alike by libstdc++ (the block, then the
// position 624) and by libc++ (the 624 last words, the position not read).
std::optional<std::mt19937> FromAhead(const Block& ahead) {
  std::string text;
  for (const std::uint32_t word : Untwist(ahead)) text.append(std::to_string(word)).push_back(' ');
  text.append(std::to_string(kWords));
  std::istringstream in(text);
  std::mt19937 dice;
  in >> dice;
  // Whatever the library, the dice must hand out the words asked for.
  if (in.fail() || Ahead(dice) != ahead) return std::nullopt;
  return dice;
}

// Every word from the second block on 0: all that the next block depends on
// is 0 (the first word's top bit and the other words).
bool StuckAtZero(const Block& ahead) {
  if ((ahead[0] & kUpper) != 0) return false;
  for (std::size_t i = 1; i < kWords; ++i) {
    if (ahead[i] != 0) return false;
  }
  return true;
}

}  // namespace

std::string DiceText(const std::mt19937& dice) {
  std::string text;
  for (const std::uint32_t word : Ahead(dice)) text.append(std::to_string(word)).push_back(' ');
  text.push_back('0');
  return text;
}

std::optional<std::uint16_t> DrawsBetween(std::mt19937 from, const std::mt19937& to) {
  // Found by the numbers the target hands out next, a state compared only
  // where two of them match: a state's comparison is 624 words.
  std::mt19937 ahead = to;
  const std::uint32_t first = static_cast<std::uint32_t>(ahead()), second = static_cast<std::uint32_t>(ahead());
  std::mt19937 walk = from;
  std::uint32_t at = static_cast<std::uint32_t>(walk()), next = static_cast<std::uint32_t>(walk());
  for (std::uint16_t draws = 0; draws <= kMostTurnDraws; ++draws) {
    if (at == first && next == second && from == to) return draws;
    from();
    at = next;
    next = static_cast<std::uint32_t>(walk());
  }
  return std::nullopt;
}

std::optional<std::mt19937> ReadDiceText(std::string_view text) {
  std::vector<std::uint32_t> numbers;
  for (std::size_t i = 0; i < text.size() && numbers.size() <= kWords + 1;) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) break;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (error != std::errc{} || (end != text.data() + text.size() && *end != ' ')) return std::nullopt;
    numbers.push_back(value);
    i = static_cast<std::size_t>(end - text.data());
  }
  Block ahead;
  if (numbers.size() == kWords + 1) {
    // A block and how many of its words were handed out.
    const std::size_t position = numbers[kWords];
    if (position > kWords) return std::nullopt;
    Block block;
    std::copy(numbers.begin(), numbers.begin() + kWords, block.begin());
    const Block next = Twist(block);
    for (std::size_t i = 0; i < kWords; ++i)
      ahead[i] = i + position < kWords ? block[i + position] : next[i + position - kWords];
  } else if (numbers.size() == kWords) {
    // The 624 last words handed out, oldest first.
    Block last;
    std::copy(numbers.begin(), numbers.end(), last.begin());
    ahead = Twist(last);
  } else {
    return std::nullopt;
  }
  if (StuckAtZero(ahead)) return std::nullopt;
  return FromAhead(ahead);
}

}  // namespace bramblox
