/*
 * Writes and reads the move block: only bytes 4 and 5 are set beyond zeros, and the reader, taking
 * fields front to back, ignores whatever follows the row.
 */
#include "net/wire/move_message.h"

namespace bramblox::wire {

TMoveMessage BuildMoveMessage(int column, int row) {
  TMoveMessage message{};  // the type and the reserved bytes are zero
  message[4] = static_cast<std::uint8_t>(column);
  message[5] = static_cast<std::uint8_t>(row);
  return message;
}

std::optional<ReceivedMove> ReadMoveMessage(ByteView block) {
  Reader in(block);
  const auto type = in.U32();
  const auto column = in.U8();
  const auto row = in.U8();
  if (!type || *type != kMoveType || !column || !row) return std::nullopt;
  return ReceivedMove{*column, *row};
}

}  // namespace bramblox::wire
