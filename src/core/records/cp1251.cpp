/*
 * Converts names between UTF-8 and a one-byte-per-character form, with one table serving both
 * directions. Towards bytes, each step decodes one character and searches the table for it, the
 * position found giving the byte; towards UTF-8, the byte indexes the table and the code point is
 * encoded. Neither direction reports an error: what cannot be converted is replaced. A round trip
 * from bytes therefore restores each byte but 0x98, which comes back as '?'.
 */
#include "core/records/cp1251.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace bramblox {

namespace {

constexpr char32_t kUnassigned = 0xFFFD;

// Code points of bytes 0x80..0xFF; 0x00..0x7F are ASCII.
constexpr char32_t kHighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,      0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, kUnassigned, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490,      0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406,      0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,      0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,      0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,      0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,      0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443,      0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

constexpr char kUnmappable = '?';
// Above 0x10FFFF, so no decoded character can equal it.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one UTF-8 character at text[i] and moves i past it; a malformed
// sequence (overlong, surrogate, out of range, cut short) gives kInvalid and
// moves on by one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<std::uint8_t>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    ++i;
    return kInvalid;
  }
  // The caller keeps i below text.size(), so the subtraction cannot wrap. Checking here keeps the
  // loop below inside the text.
  if (text.size() - i < length) {
    ++i;
    return kInvalid;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      // One byte on, not the whole length, so that a valid character after a broken lead is still
      // read. E2 82 at the end of the text gives two '?', one for each byte.
      ++i;
      return kInvalid;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Only the finished value shows an overlong form: C0 80 decodes to 0, below the 0x80 a two-byte
  // sequence must reach.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++i;
    return kInvalid;
  }
  i += length;
  return value;
}

char ByteFor(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<char>(codePoint);
  // Must come before the search, which would otherwise find U+FFFD in the table and return 0x98.
  if (codePoint == kUnassigned) return kUnmappable;
  const auto* found = std::find(std::begin(kHighHalf), std::end(kHighHalf), codePoint);
  if (found == std::end(kHighHalf)) return kUnmappable;
  // U+0410 stands at index 64, so its byte is 0x80 + 64 = 0xC0.
  return static_cast<char>(0x80 + (found - std::begin(kHighHalf)));
}

// Three bytes are enough, since no table entry lies above U+FFFD.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string ToCp1251(std::string_view utf8, std::size_t maxCharacters) {
  std::string out;
  std::size_t i = 0;
  // Each pass appends exactly one byte, so out.size() counts characters.
  while (i < utf8.size() && out.size() < maxCharacters) {
    const char32_t c = NextCodePoint(utf8, i);
    out.push_back(c == kInvalid ? kUnmappable : ByteFor(c));
  }
  return out;
}

std::string FromCp1251(std::string_view bytes) {
  std::string out;
  for (const char byte : bytes) {
    // Where char is signed, a high byte would be negative and index before the table.
    const auto b = static_cast<std::uint8_t>(byte);
    AppendUtf8(out, b < 0x80 ? char32_t{b} : kHighHalf[b - 0x80]);
  }
  return out;
}

}  // namespace bramblox
