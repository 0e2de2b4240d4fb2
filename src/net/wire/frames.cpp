/*
 * Turns frames into bytes and a stream of bytes back into frames. On the wire a frame is a
 * two-byte length, low byte first, and a body whose first byte is the type. FrameReader gathers
 * pieces of any size with Append and hands out whole frames through Next, which has
 * DecodeFrameBody check each body. Once a stream has proved unreadable the reader stays broken,
 * since the start of the next frame can no longer be trusted.
 */
#include "net/wire/frames.h"

#include <algorithm>

namespace bramblox::wire {

std::optional<Frame> DecodeFrameBody(ByteView body) {
  // The type byte is dereferenced below without a test, which relies on the body not being empty.
  if (body.empty() || body.size() > kMaxFrameBody) return std::nullopt;
  Reader in(body);
  Frame frame;
  // Any byte value may land here; one that matches no case leaves the switch and is refused at the
  // end.
  frame.type = static_cast<FrameType>(*in.U8());
  switch (frame.type) {
    case FrameType::Hello: {
      const auto version = in.U16();
      if (!version) return std::nullopt;
      frame.hello.version = *version;
      if (*version != kProtocolVersion) return frame;  // refused by version, whatever follows
      const auto identity = in.Raw(frame.hello.identity.size());
      const auto name = in.Name();
      if (!identity || !name || !in.AtEnd()) return std::nullopt;
      std::copy(identity->begin(), identity->end(), frame.hello.identity.begin());
      frame.hello.name = *name;
      return frame;
    }
    case FrameType::Refusal: {
      const auto reason = in.U8();
      // The range is tested before the cast, so a decoded reason is always 1, 2 or 3.
      if (!reason || !in.AtEnd() || *reason < 1 || *reason > 3) return std::nullopt;
      frame.reason = static_cast<RefusalReason>(*reason);
      return frame;
    }
    case FrameType::Goodbye:
    case FrameType::KeepAlive:
      if (!in.AtEnd()) return std::nullopt;
      return frame;
    case FrameType::Message: {
      // The rest of the body after the type byte is the block; its upper limit follows from the
      // limit on the body.
      const std::size_t size = body.size() - 1;
      if (size < kMinBlockBytes) return std::nullopt;
      frame.block.assign(body.begin() + 1, body.end());
      return frame;
    }
  }
  return std::nullopt;
}

Bytes EncodeFrame(const Frame& frame) {
  Bytes body;
  Writer out(body);
  out.U8(static_cast<std::uint8_t>(frame.type));
  switch (frame.type) {
    case FrameType::Hello:
      out.U16(frame.hello.version);
      out.Raw(frame.hello.identity);
      out.Name(frame.hello.name);
      break;
    case FrameType::Refusal:
      out.U8(static_cast<std::uint8_t>(frame.reason));
      break;
    case FrameType::Message:
      out.Raw(frame.block);
      break;
    case FrameType::Goodbye:
    case FrameType::KeepAlive:
      break;
  }
  // The body is built first because its length goes in front. A KeepAlive has a body of 1 byte, so
  // 3 bytes are sent: 1, 0 and the type. A body over kMaxFrameBody would make the receiving reader
  // break.
  Bytes whole;
  Writer header(whole);
  header.U16(static_cast<std::uint16_t>(body.size()));
  header.Raw(body);
  return whole;
}

Frame HelloFrame(const Identity& identity, std::string name) {
  Frame frame;
  frame.type = FrameType::Hello;
  frame.hello.identity = identity;
  frame.hello.name = std::move(name);
  return frame;
}

Frame RefusalFrame(RefusalReason reason) {
  Frame frame;
  frame.type = FrameType::Refusal;
  frame.reason = reason;
  return frame;
}

Frame MessageFrame(ByteView block) {
  Frame frame;
  frame.type = FrameType::Message;
  frame.block.assign(block.begin(), block.end());
  return frame;
}

Frame SimpleFrame(FrameType type) {
  Frame frame;
  frame.type = type;
  return frame;
}

void FrameReader::Append(ByteView piece) {
  if (broken_) return;
  // Bytes already taken are erased here, once for each piece, so that Next only has to move start_
  // past a frame.
  if (start_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), piece.begin(), piece.end());
}

// The frame is written to only when the status is Frame; otherwise it keeps what it held.
FrameReader::Status FrameReader::Next(Frame& frame) {
  if (broken_) return Status::Broken;
  const std::size_t available = buffer_.size() - start_;
  if (available < kFrameHeaderBytes) return Status::NeedMore;
  // The low byte comes first: 5, 0 means a body of 5 bytes.
  const std::size_t length = buffer_[start_] | static_cast<std::size_t>(buffer_[start_ + 1]) << 8;
  // Tested before waiting for the body, so a bad length breaks the stream at once instead of
  // waiting for bytes that may never come.
  if (length == 0 || length > kMaxFrameBody) {
    broken_ = true;
    buffer_.clear();
    return Status::Broken;
  }
  // A body of 5 needs 7 bytes with its header. With 6 at hand start_ stays put, and the next call
  // reads the same header again.
  if (available < kFrameHeaderBytes + length) return Status::NeedMore;
  const auto decoded = DecodeFrameBody(ByteView(buffer_).subspan(start_ + kFrameHeaderBytes, length));
  if (!decoded) {
    broken_ = true;
    buffer_.clear();
    return Status::Broken;
  }
  start_ += kFrameHeaderBytes + length;
  frame = *decoded;
  return Status::Frame;
}

}  // namespace bramblox::wire
