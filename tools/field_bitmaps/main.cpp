// Draws the seven field pictures and writes them as BMP files into the given
// directory: "pop" (the empty square, 4 bits per pixel with a 4-colour
// palette) and "1r".."3r", "1b".."3b" (the chips, 24 bits per pixel).
// Pure arithmetic with no randomness, so every build gets the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 39;
constexpr int kCentre = 19;
constexpr int kEdge = 2;

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSilver{192, 192, 192};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kBlack{0, 0, 0};

// Palette of the empty square, in this order.
enum PaletteIndex : std::uint8_t { kWhiteIndex, kSilverIndex, kGreyIndex, kBlackIndex };

// A tile with a 2-pixel edge: `lit` on the top and left, `shaded` on the
// bottom and right, meeting on the diagonal at the two free corners.
enum class TileEdge { Lit, Face, Shaded };

TileEdge TileAt(int x, int y) {
  const int last = kSize - 1;
  if (y < kEdge && x <= last - y) return TileEdge::Lit;
  if (x < kEdge && y <= last - x) return TileEdge::Lit;
  if (y > last - kEdge || x > last - kEdge) return TileEdge::Shaded;
  return TileEdge::Face;
}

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
  const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(paletteEntries);
  const std::uint32_t imageBytes = rowBytes * kSize;
  w.Byte('B');
  w.Byte('M');
  w.U32(offset + imageBytes);
  w.U32(0);
  w.U32(offset);
  w.U32(40);
  w.U32(kSize);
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
  const std::uint32_t rowBytes = ((kSize + 1) / 2 + 3) / 4 * 4;
  WriteHeaders(w, 4, 4, rowBytes);
  for (const Rgb c : {kWhite, kSilver, kGrey, kBlack}) {
    w.Byte(c.b);
    w.Byte(c.g);
    w.Byte(c.r);
    w.Byte(0);
  }
  for (int y = kSize - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int x = 0; x < kSize; ++x) {
      const TileEdge edge = TileAt(x, y);
      const std::uint8_t index = edge == TileEdge::Lit ? kWhiteIndex : edge == TileEdge::Shaded ? kGreyIndex : kSilverIndex;
      row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
    for (const std::uint8_t b : row) w.Byte(b);
  }
  return out;
}

std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// A ball `diameter` pixels across on a sunken tile, lit from the upper right:
// a diffuse shade of the player's colour with a white highlight.
Rgb ChipPixel(int x, int y, int diameter, bool red) {
  const double radius = diameter / 2.0;
  const double dx = x - kCentre;
  const double dy = y - kCentre;
  const double d2 = dx * dx + dy * dy;
  if (d2 > radius * radius) {
    const TileEdge edge = TileAt(x, y);
    return edge == TileEdge::Lit ? kGrey : edge == TileEdge::Shaded ? kWhite : kSilver;
  }
  // Surface normal of the sphere, and a light from up-right and in front.
  const double nx = dx / radius, ny = dy / radius;
  const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
  const double lx = 0.5, ly = -0.5, lz = 0.7071067811865476;
  const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
  double highlight = diffuse;  // diffuse to the 16th power: a small, sharp spot
  for (int i = 0; i < 4; ++i) highlight *= highlight;
  const double shade = 40.0 + 215.0 * diffuse;
  const double white = 255.0 * highlight;
  const std::uint8_t strong = Channel(shade + white);
  const std::uint8_t weak = Channel(white + 20.0 * diffuse);
  return red ? Rgb{strong, weak, weak} : Rgb{weak, weak, strong};
}

std::vector<std::uint8_t> Chip(int diameter, bool red) {
  std::vector<std::uint8_t> out;
  Writer w(out);
  const std::uint32_t rowBytes = (kSize * 3 + 3) / 4 * 4;
  WriteHeaders(w, 24, 0, rowBytes);
  for (int y = kSize - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    for (int x = 0; x < kSize; ++x, written += 3) {
      const Rgb c = ChipPixel(x, y, diameter, red);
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
  constexpr int kDiameters[3] = {15, 25, 33};
  for (int chips = 1; chips <= 3; ++chips) {
    for (const bool red : {true, false}) {
      const std::string name = std::to_string(chips) + (red ? "r" : "b");
      ok = Save(dir + "/" + name + ".bmp", Chip(kDiameters[chips - 1], red)) && ok;
    }
  }
  return ok ? 0 : 1;
}
