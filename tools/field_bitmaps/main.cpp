// Draws the seven field pictures at one pixel a unit (field_art.h) and writes
// them as BMP files into the given directory: "pop" (the empty square, 4 bits
// per pixel with a 4-colour palette) and "1r".."3r", "1b".."3b" (the chips,
// 24 bits per pixel).
// Pure arithmetic with no randomness, so every build gets the same bytes.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/field_art.h"

namespace {

using bramblox::art::Rgb;

constexpr int kSize = bramblox::art::kSquareUnits;
// The order fixes the 4-bit pixel values, white being 0 and black 3, both in the colour table and
// in the rows.
constexpr Rgb kPalette[4] = {bramblox::art::kWhite, bramblox::art::kSilver, bramblox::art::kGrey,
                             bramblox::art::kBlack};

// Appends numbers low byte first, as BMP stores them, so U16(0x1234) adds 0x34 and then 0x12. It
// holds only a reference, so the vector must outlive it.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void U16(unsigned v) {
    out_.push_back(static_cast<std::uint8_t>(v));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void Byte(std::uint8_t v) { out_.push_back(v); }

 private:
  std::vector<std::uint8_t>& out_;
};

// BITMAPFILEHEADER + BITMAPINFOHEADER for a bottom-up, uncompressed image.
void WriteHeaders(Writer& w, int bitsPerPixel, int paletteEntries, std::uint32_t rowBytes) {
  // Where the pixels start: 14 bytes of file header, 40 of info header and 4 for each colour, so
  // 70 with four colours and 54 with none.
  const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(paletteEntries);
  const std::uint32_t imageBytes = rowBytes * kSize;
  w.Byte('B');
  w.Byte('M');
  w.U32(offset + imageBytes);
  w.U32(0);
  w.U32(offset);
  w.U32(40);
  w.U32(kSize);
  // A positive height means the bottom row comes first, which is why both callers loop y
  // downwards.
  w.U32(kSize);
  w.U16(1);
  w.U16(static_cast<unsigned>(bitsPerPixel));
  w.U32(0);  // no compression
  w.U32(imageBytes);
  w.U32(3780);  // 96 dots per inch
  w.U32(3780);
  w.U32(static_cast<std::uint32_t>(paletteEntries));
  w.U32(static_cast<std::uint32_t>(paletteEntries));
}

std::vector<std::uint8_t> EmptySquare() {
  std::vector<std::uint8_t> out;
  Writer w(out);
  // Two pixels share a byte and a row is padded to a multiple of 4 bytes: a width of 33 would take
  // 17 bytes, padded to 20.
  const std::uint32_t rowBytes = ((kSize + 1) / 2 + 3) / 4 * 4;
  WriteHeaders(w, 4, 4, rowBytes);
  for (const Rgb c : kPalette) {
    w.Byte(c.b);
    w.Byte(c.g);
    w.Byte(c.r);
    w.Byte(0);
  }
  const std::vector<Rgb> pixels = bramblox::art::Draw({0, false}, kSize, kSize);
  for (int y = kSize - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int x = 0; x < kSize; ++x) {
      const Rgb c = pixels[static_cast<std::size_t>(y * kSize + x)];
      // Draw must return only palette colours here: any other would give index 4, one past the
      // table.
      const auto index = static_cast<std::uint8_t>(std::find(std::begin(kPalette), std::end(kPalette), c) - kPalette);
      // The left pixel of a pair takes the high half of the byte, so indexes 1 and 3 give 0x13.
      // The row starts zeroed, so OR can join the halves.
      row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
    for (const std::uint8_t b : row) w.Byte(b);
  }
  return out;
}

std::vector<std::uint8_t> Chip(int chips, bool red) {
  std::vector<std::uint8_t> out;
  Writer w(out);
  const std::uint32_t rowBytes = (kSize * 3 + 3) / 4 * 4;
  WriteHeaders(w, 24, 0, rowBytes);
  const std::vector<Rgb> pixels = bramblox::art::Draw({chips, red}, kSize, kSize);
  for (int y = kSize - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    for (int x = 0; x < kSize; ++x, written += 3) {
      const Rgb c = pixels[static_cast<std::size_t>(y * kSize + x)];
      w.Byte(c.b);
      w.Byte(c.g);
      w.Byte(c.r);
    }
    for (; written < rowBytes; ++written) w.Byte(0);
  }
  return out;
}

bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then is still seen by the test below.
  file.close();
  if (!file) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = Save(dir + "/pop.bmp", EmptySquare());
  for (int chips = 1; chips <= 3; ++chips) {
    for (const bool red : {true, false}) {
      const std::string name = std::to_string(chips) + (red ? "r" : "b");
      // Save stands before && ok, so the other pictures are still written after one fails, and the
      // exit code stays 1.
      ok = Save(dir + "/" + name + ".bmp", Chip(chips, red)) && ok;
    }
  }
  return ok ? 0 : 1;
}
