#pragma once
// The frames of a session's TCP stream: each is a 16-bit little-endian body
// length and the body, whose first byte tells the frame's type. The reader
// takes the stream in pieces as they arrive and hands out whole, checked
// frames; anything else breaks the stream, and the connection is closed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "net/wire/wire_format.h"

namespace bramblox::wire {

enum class FrameType : std::uint8_t {
  Hello = 1,      // who is speaking: version, identity, player name
  Refusal = 2,    // the host turns a joiner away, then closes
  Goodbye = 3,    // the sender leaves the session
  KeepAlive = 4,  // nothing to say, still here
  Message = 5,    // a block for the game
};

enum class RefusalReason : std::uint8_t {
  SessionFull = 1,
  OtherApplication = 2,
  OtherVersion = 3,
};

// A game's block: at least 4 bytes (its type), at most 256.
inline constexpr std::size_t kMinBlockBytes = 4;
inline constexpr std::size_t kMaxBlockBytes = 256;
inline constexpr std::size_t kMaxFrameBody = 1 + kMaxBlockBytes;
inline constexpr std::size_t kFrameHeaderBytes = 2;

struct Hello {
  std::uint16_t version = kProtocolVersion;
  // Of a version other than ours nothing past the version is read, and these
  // stay empty.
  Identity identity{};
  std::string name;
};

struct Frame {
  FrameType type = FrameType::KeepAlive;
  Hello hello;                                        // Hello
  RefusalReason reason = RefusalReason::SessionFull;  // Refusal
  Bytes block;                                        // Message
};

// The body of one frame, checked: a known type with exactly its layout. None
// for anything else.
std::optional<Frame> DecodeFrameBody(ByteView body);

// The whole frame, header included. A Message's block and a Hello's name
// must be within their limits.
Bytes EncodeFrame(const Frame& frame);

Frame HelloFrame(const Identity& identity, std::string name);
Frame RefusalFrame(RefusalReason reason);
Frame MessageFrame(ByteView block);
Frame SimpleFrame(FrameType type);  // Goodbye or KeepAlive

class FrameReader {
 public:
  enum class Status : std::uint8_t { Frame, NeedMore, Broken };

  // Takes the next piece of the stream. Pieces are kept only until the
  // frames in them are read, so a caller that reads after every piece keeps
  // at most one frame and one piece.
  void Append(ByteView piece);
  // The next whole frame, or NeedMore; Broken once the stream held a bad
  // length or a bad body, and for ever after.
  Status Next(Frame& frame);

 private:
  Bytes buffer_;
  std::size_t start_ = 0;
  bool broken_ = false;
};

}  // namespace bramblox::wire
