// Takes arbitrary bytes as a stored settings value and checks the number read
// from them against a plain 64-bit reading of the same text.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/records/settings_value.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto number = bramblox::ParseSettingsNumber(text);

  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (!IsDigits(digits)) {
    Check(!number);
    return 0;
  }
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    Check(!number);  // beyond 64 bits, so beyond 32
    return 0;
  }
  if (negative) value = -value;
  const bool fits = value >= -2147483648LL && value <= 4294967295LL;
  Check(number.has_value() == fits);
  if (fits) Check(*number == static_cast<std::uint32_t>(value));
  return 0;
}
