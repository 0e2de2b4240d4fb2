#include "field_art.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace bramblox::art {

namespace {

constexpr double kEdge = 2;       // width of a tile's edge
constexpr double kCentre = 19.5;  // the ball's centre, on both axes
constexpr double kDiameters[3] = {15, 25, 33};

// A tile's edge: `lit` on the top and left, `shaded` on the bottom and right,
// meeting on the diagonal at the two free corners.
enum class TileEdge { Lit, Face, Shaded };

TileEdge TileAt(double u, double v) {
  if ((u < kEdge || v < kEdge) && u + v <= kSquareUnits) return TileEdge::Lit;
  if (u > kSquareUnits - kEdge || v > kSquareUnits - kEdge) return TileEdge::Shaded;
  return TileEdge::Face;
}

std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// A ball on a sunken tile, lit from the upper right: a diffuse shade of the
// player's colour with a white highlight.
Rgb ChipColour(double u, double v, double diameter, bool red) {
  const double radius = diameter / 2.0;
  const double dx = u - kCentre;
  const double dy = v - kCentre;
  if (dx * dx + dy * dy > radius * radius) {
    const TileEdge edge = TileAt(u, v);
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

}  // namespace

std::optional<Picture> PictureNamed(std::string_view name) {
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  if (name.size() == 3 && lower(name[0]) == 'p' && lower(name[1]) == 'o' && lower(name[2]) == 'p') {
    return Picture{0, false};
  }
  if (name.size() != 2 || name[0] < '1' || name[0] > '3') return std::nullopt;
  const char colour = lower(name[1]);
  if (colour != 'r' && colour != 'b') return std::nullopt;
  return Picture{name[0] - '0', colour == 'r'};
}

Rgb ColourAt(Picture picture, double u, double v) {
  if (picture.chips >= 1 && picture.chips <= 3) return ChipColour(u, v, kDiameters[picture.chips - 1], picture.red);
  const TileEdge edge = TileAt(u, v);
  return edge == TileEdge::Lit ? kWhite : edge == TileEdge::Shaded ? kGrey : kSilver;
}

std::vector<Rgb> Draw(Picture picture, int width, int height) {
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const double v = (y + 0.5) * kSquareUnits / height;
    for (int x = 0; x < width; ++x) pixels.push_back(ColourAt(picture, (x + 0.5) * kSquareUnits / width, v));
  }
  return pixels;
}

}  // namespace bramblox::art
