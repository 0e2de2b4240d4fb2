#pragma once
// TMoveMessage, the one block the game sends: 16 bytes, a 32-bit
// little-endian type (0, a move), the column, the row and ten reserved bytes,
// zero when sent and ignored when received.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "net/wire/wire_format.h"

namespace bramblox::wire {

inline constexpr std::size_t kMoveMessageBytes = 16;
inline constexpr std::uint32_t kMoveType = 0;

using TMoveMessage = std::array<std::uint8_t, kMoveMessageBytes>;

TMoveMessage BuildMoveMessage(int column, int row);

struct ReceivedMove {
  int column = 0;
  int row = 0;
};

// A block taken as a move: at least 6 bytes and type 0. The square is as
// sent; whether it is on the field and may be played is the game's check.
std::optional<ReceivedMove> ReadMoveMessage(ByteView block);

}  // namespace bramblox::wire
