#pragma once
// The datagrams that find sessions on the local network: a query, sent by
// broadcast or to a named host, and the answer of each host of the same
// application, sent back to the query's sender. A query sent to one address
// of a machine reaches only one of the hosts there, which passes it on, as a
// forwarded query naming the asker, to the others by loopback's broadcast.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/wire/wire_format.h"

namespace bramblox::wire {

inline constexpr std::size_t kQueryBytes = 23;
inline constexpr std::size_t kForwardedQueryBytes = kQueryBytes + 6;
inline constexpr std::size_t kMaxListedPlayers = 8;
// The largest answer: the fixed part, the session name and every player.
inline constexpr std::size_t kMaxAnswerBytes = 27 + (1 + kMaxNameBytes) * (1 + kMaxListedPlayers);

struct SessionAnswer {
  std::uint16_t port = 0;  // the session's TCP port
  std::uint8_t maxPlayers = 2;
  std::string sessionName;
  std::vector<std::string> players;  // the host's own player first
};

Bytes EncodeQuery(const Identity& identity);
// Whether the datagram is a well-formed query of this application and
// protocol version: only such a query is answered.
bool IsQueryFor(ByteView datagram, const Identity& identity);

// Where a query came from: an IPv4 address and a UDP port.
struct Asker {
  std::array<std::uint8_t, 4> address{};  // in the order written: 127.0.0.1 is {127, 0, 0, 1}
  std::uint16_t port = 0;
};

Bytes EncodeForwardedQuery(const Identity& identity, const Asker& asker);
// The asker named by a well-formed forwarded query of this application and
// protocol version, whose port is not 0; none for any other datagram.
std::optional<Asker> ParseForwardedQuery(ByteView datagram, const Identity& identity);

// The answer's names must be plain and its players at most maxPlayers, which
// is at most kMaxListedPlayers.
Bytes EncodeAnswer(const Identity& identity, const SessionAnswer& answer);
// A well-formed answer of this application and protocol version; none for
// any other datagram.
std::optional<SessionAnswer> ParseAnswer(ByteView datagram, const Identity& identity);

}  // namespace bramblox::wire
