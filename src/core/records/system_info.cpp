// The only code here that asks the operating system directly.

#include "core/records/system_info.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <string_view>

#if defined(__linux__)
#include <sys/utsname.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <cpuid.h>
#endif

namespace bramblox {

namespace {

#if defined(__linux__)
// Windows numbers its platforms 0..2; Linux writes the bytes "Linu".
constexpr std::uint32_t kLinuxPlatformId = 0x756E694C;

// Reads the leading number of text and moves past it and one separator.
std::uint32_t TakeNumber(std::string_view& text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) value = 0;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (!text.empty()) text.remove_prefix(1);
  return value;
}

void ReadKernelVersion(SystemInfo& info) {
  utsname names{};
  if (uname(&names) != 0) return;
  info.PlatformId = kLinuxPlatformId;
  std::string_view release = names.release;  // "6.1.0-28-amd64"
  info.OsMajor = TakeNumber(release);
  info.OsMinor = TakeNumber(release);
  info.OsBuild = TakeNumber(release);
}
#endif

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
// The processor as Windows reports it: type 8664 (x86-64) or 586, level the
// family, revision the model in the high byte and the stepping in the low.
void ReadProcessor(SystemInfo& info) {
#if defined(__x86_64__)
  info.CpuType = 8664;
#else
  info.CpuType = 586;
#endif
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return;
  unsigned family = (eax >> 8) & 0xF;
  unsigned model = (eax >> 4) & 0xF;
  if (family == 6 || family == 15) model |= ((eax >> 16) & 0xF) << 4;
  if (family == 15) family += (eax >> 20) & 0xFF;
  info.CpuLevel = static_cast<std::uint16_t>(family);
  info.CpuRevision = static_cast<std::uint16_t>((model << 8) | (eax & 0xF));
}
#endif

}  // namespace

SystemInfo ReadSystemInfo() {
  SystemInfo info;
#if defined(__linux__)
  ReadKernelVersion(info);
#endif
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
  ReadProcessor(info);
#endif
  return info;
}

LocalTime CurrentLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millisecond = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  auto u16 = [](long long v) { return static_cast<std::uint16_t>(v); };
  return {u16(local.tm_year + 1900), u16(local.tm_mon + 1), u16(local.tm_wday), u16(local.tm_mday),
          u16(local.tm_hour),        u16(local.tm_min),     u16(local.tm_sec),  u16(millisecond)};
}

}  // namespace bramblox
