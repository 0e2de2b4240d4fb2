/*
 * Writes and reads the three kinds of discovery datagram: query, forwarded query and answer. All
 * start with the same head of magic bytes, kind, protocol version and identity, and a reader
 * accepts a datagram only when its whole head matches and no byte is left over. The fields must be
 * written and read in the same order, so a change to an encoder needs the same change in its
 * parser and in the size constants.
 */
#include "net/wire/discovery_datagrams.h"

#include <algorithm>
#include <array>

namespace bramblox::wire {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'B', 'R', 'B', 'X'};
constexpr std::uint8_t kQueryKind = 'Q';
constexpr std::uint8_t kAnswerKind = 'A';
constexpr std::uint8_t kForwardedQueryKind = 'F';

// The head is the whole of a query: 4 magic bytes, 1 for the kind and 2 for the version leave 16
// of kQueryBytes for the identity.
void WriteHead(Writer& out, std::uint8_t kind, const Identity& identity) {
  out.Raw(kMagic);
  out.U8(kind);
  out.U16(kProtocolVersion);
  out.Raw(identity);
}

bool ReadHead(Reader& in, std::uint8_t kind, const Identity& identity) {
  const auto magic = in.Raw(kMagic.size());
  const auto readKind = in.U8();
  const auto version = in.U16();
  const auto readIdentity = in.Raw(identity.size());
  // Each read may come back empty on a short datagram, so all four are tested before any is
  // dereferenced.
  return magic && readKind && version && readIdentity && std::equal(magic->begin(), magic->end(), kMagic.begin()) &&
         *readKind == kind && *version == kProtocolVersion &&
         std::equal(readIdentity->begin(), readIdentity->end(), identity.begin());
}

}  // namespace

Bytes EncodeQuery(const Identity& identity) {
  Bytes datagram;
  Writer out(datagram);
  WriteHead(out, kQueryKind, identity);
  return datagram;
}

bool IsQueryFor(ByteView datagram, const Identity& identity) {
  if (datagram.size() != kQueryBytes) return false;
  Reader in(datagram);
  return ReadHead(in, kQueryKind, identity) && in.AtEnd();
}

Bytes EncodeForwardedQuery(const Identity& identity, const Asker& asker) {
  Bytes datagram;
  Writer out(datagram);
  WriteHead(out, kForwardedQueryKind, identity);
  // These are the 6 bytes by which a forwarded query is longer than a plain one: 4 of address and
  // 2 of port.
  out.Raw(asker.address);
  out.U16(asker.port);
  return datagram;
}

std::optional<Asker> ParseForwardedQuery(ByteView datagram, const Identity& identity) {
  if (datagram.size() != kForwardedQueryBytes) return std::nullopt;
  Reader in(datagram);
  if (!ReadHead(in, kForwardedQueryKind, identity)) return std::nullopt;
  const auto address = in.Raw(4);
  const auto port = in.U16();
  // Port 0 is refused because no reply could be sent there.
  if (!address || !port || *port == 0 || !in.AtEnd()) return std::nullopt;
  Asker asker;
  std::copy(address->begin(), address->end(), asker.address.begin());
  asker.port = *port;
  return asker;
}

Bytes EncodeAnswer(const Identity& identity, const SessionAnswer& answer) {
  Bytes datagram;
  Writer out(datagram);
  WriteHead(out, kAnswerKind, identity);
  // Port, player limit and count take 4 bytes after the 23 of the head, which makes the fixed 27
  // in kMaxAnswerBytes.
  out.U16(answer.port);
  out.U8(answer.maxPlayers);
  // The count goes before the names, as the parser needs it to know how many to read. It must fit
  // one byte, which the limit on players ensures.
  out.U8(static_cast<std::uint8_t>(answer.players.size()));
  out.Name(answer.sessionName);
  for (const std::string& player : answer.players) out.Name(player);
  return datagram;
}

std::optional<SessionAnswer> ParseAnswer(ByteView datagram, const Identity& identity) {
  // Names vary in length, so only an upper bound can be tested here; AtEnd settles the exact
  // length below.
  if (datagram.size() > kMaxAnswerBytes) return std::nullopt;
  Reader in(datagram);
  if (!ReadHead(in, kAnswerKind, identity)) return std::nullopt;
  SessionAnswer answer;
  const auto port = in.U16();
  const auto maxPlayers = in.U8();
  const auto count = in.U8();
  auto sessionName = in.Name();
  // The limit must be 1 to 8 and the count no higher than it: with a limit of 2, a count of 3 is
  // refused, while a count of 0 passes.
  if (!port || *port == 0 || !maxPlayers || *maxPlayers == 0 || *maxPlayers > kMaxListedPlayers || !count ||
      *count > *maxPlayers || !sessionName) {
    return std::nullopt;
  }
  answer.port = *port;
  answer.maxPlayers = *maxPlayers;
  answer.sessionName = std::move(*sessionName);
  for (int i = 0; i < *count; ++i) {
    auto player = in.Name();
    if (!player) return std::nullopt;
    answer.players.push_back(std::move(*player));
  }
  if (!in.AtEnd()) return std::nullopt;
  return answer;
}

}  // namespace bramblox::wire
