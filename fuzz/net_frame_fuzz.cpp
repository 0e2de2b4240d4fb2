// Takes arbitrary bytes as a session's TCP stream, fed to the frame reader
// in pieces whose sizes the first byte sets, as the network delivers them.
// Every frame read must encode back to the very bytes it came from; a broken
// stream stays broken; the move reader takes any block.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/wire/frames.h"
#include "net/wire/move_message.h"

namespace {

using namespace bramblox::wire;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pieceSize = 1 + data[0] % 32;
  const ByteView stream(data + 1, size - 1);

  FrameReader reader;
  std::size_t consumed = 0;  // bytes of the stream making up the frames read
  bool broken = false;
  for (std::size_t at = 0; at < stream.size() && !broken; at += pieceSize) {
    reader.Append(stream.subspan(at, std::min(pieceSize, stream.size() - at)));
    Frame frame;
    for (;;) {
      const FrameReader::Status status = reader.Next(frame);
      if (status == FrameReader::Status::NeedMore) break;
      if (status == FrameReader::Status::Broken) {
        broken = true;
        Check(reader.Next(frame) == FrameReader::Status::Broken);
        break;
      }
      // A hello of another version keeps only its version; others must
      // come back byte for byte.
      const Bytes encoded = EncodeFrame(frame);
      if (frame.type != FrameType::Hello || frame.hello.version == kProtocolVersion) {
        Check(encoded.size() <= kFrameHeaderBytes + kMaxFrameBody);
        Check(std::equal(encoded.begin(), encoded.end(), stream.begin() + static_cast<std::ptrdiff_t>(consumed)));
      }
      const std::size_t length = stream[consumed] | static_cast<std::size_t>(stream[consumed + 1]) << 8;
      consumed += kFrameHeaderBytes + length;
      if (frame.type == FrameType::Message) {
        Check(frame.block.size() >= kMinBlockBytes && frame.block.size() <= kMaxBlockBytes);
        ReadMoveMessage(frame.block);
      }
      if (frame.type == FrameType::Hello) Check(IsPlainName(frame.hello.name));
    }
  }
  Check(consumed <= stream.size());
  ReadMoveMessage(stream);
  return 0;
}
