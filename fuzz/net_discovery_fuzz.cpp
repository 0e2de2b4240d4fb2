// Takes arbitrary bytes as a datagram at either side of discovery: as a
// query or a forwarded query at a host and as an answer at a searching
// player. Half the inputs
// get a correct answer's head put in front, so the fuzzer reaches the
// session name and the players. An answer taken must encode back to the
// bytes it came from, within the size an answer may have.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "net/wire/discovery_datagrams.h"

namespace {

using namespace bramblox::wire;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

const Identity kIdentity = *ParseIdentity("{50004010-0200-0700-00D0-000000001010}");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes datagram;
  if (size > 0 && (data[0] & 1) != 0) {
    SessionAnswer empty;
    datagram = EncodeAnswer(kIdentity, empty);
    datagram.resize(kQueryBytes);  // the head alone; the rest from the input
    datagram.insert(datagram.end(), data + 1, data + size);
  } else {
    datagram.assign(data, data + size);
  }

  if (IsQueryFor(datagram, kIdentity)) Check(datagram == EncodeQuery(kIdentity));
  if (const auto asker = ParseForwardedQuery(datagram, kIdentity)) {
    Check(asker->port != 0);
    Check(EncodeForwardedQuery(kIdentity, *asker) == datagram);
  }
  if (const auto answer = ParseAnswer(datagram, kIdentity)) {
    Check(datagram.size() <= kMaxAnswerBytes);
    Check(answer->players.size() <= answer->maxPlayers && answer->maxPlayers <= kMaxListedPlayers);
    Check(IsPlainName(answer->sessionName));
    Check(std::all_of(answer->players.begin(), answer->players.end(), [](const auto& p) { return IsPlainName(p); }));
    Check(EncodeAnswer(kIdentity, *answer) == datagram);
  }
  return 0;
}
