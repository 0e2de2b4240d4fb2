#pragma once
// What the running system says about itself: written into the high-score
// file's header for information and never read back, and the local clock for
// the time stamp of a new entry.

#include <cstdint>

namespace bramblox {

struct SystemInfo {
  std::uint32_t PlatformId = 0;
  std::uint32_t OsMajor = 0;
  std::uint32_t OsMinor = 0;
  std::uint32_t OsBuild = 0;
  std::uint32_t CpuType = 0;
  std::uint16_t CpuLevel = 0;
  std::uint16_t CpuRevision = 0;
};

// Zeros wherever the system does not tell.
SystemInfo ReadSystemInfo();

struct LocalTime {
  std::uint16_t Year = 0;
  std::uint16_t Month = 0;      // 1..12
  std::uint16_t DayOfWeek = 0;  // 0 = Sunday
  std::uint16_t Day = 0;
  std::uint16_t Hour = 0;
  std::uint16_t Minute = 0;
  std::uint16_t Second = 0;
  std::uint16_t Millisecond = 0;
};

LocalTime CurrentLocalTime();

}  // namespace bramblox
