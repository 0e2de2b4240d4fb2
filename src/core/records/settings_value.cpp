/*
 * Parses decimal text by taking off one sign, then gathering digits in 64 bits under a limit
 * chosen by that sign.
 */
#include "core/records/settings_value.h"

namespace bramblox {

std::optional<std::uint32_t> ParseSettingsNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A sign alone ends here, as does empty text.
  if (text.empty()) return std::nullopt;

  constexpr std::uint64_t kMaxPositive = 0xFFFFFFFFu;
  constexpr std::uint64_t kMaxNegative = 0x80000000u;
  const std::uint64_t limit = negative ? kMaxNegative : kMaxPositive;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked digit by digit, so a long run of digits cannot overflow.
    if (value > limit) return std::nullopt;
  }
  const auto bits = static_cast<std::uint32_t>(value);
  // Unsigned subtraction wraps by definition: "-5" gives 4294967291, and "-0" gives 0.
  return negative ? static_cast<std::uint32_t>(0u - bits) : bits;
}

}  // namespace bramblox
