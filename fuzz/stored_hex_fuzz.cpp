// Takes arbitrary bytes as the text a web page reads back from its storage
// for an item (web/binding/stored_hex.h), the first byte choosing how many
// bytes are asked for. Checks that no more are given, that text read whole
// is written back as it stood, and that any bytes written read back alike.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "stored_hex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bramblox::web;
  if (size == 0) return 0;
  const std::size_t maxBytes = data[0] == 255 ? size : data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (const auto bytes = BytesOfHex(text, maxBytes)) {
    if (bytes->size() > maxBytes) std::abort();
    if (text.size() <= 2 * maxBytes && HexText(*bytes) != text) std::abort();
  }
  const std::span<const std::uint8_t> raw(data + 1, size - 1);
  const auto back = BytesOfHex(HexText(raw), raw.size());
  if (!back || !std::equal(back->begin(), back->end(), raw.begin(), raw.end())) std::abort();
  return 0;
}
