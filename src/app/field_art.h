#pragma once
// The seven field pictures as arithmetic: the colour at any point of a square
// 39 units across, so a picture can be drawn at any pixel size. Plain C++,
// for the build-time tools draw with it as well as the window.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace bramblox::art {

inline constexpr int kSquareUnits = 39;  // a square's side at one pixel a unit

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kBlack{0, 0, 0};

// What a picture shows: the empty square (0 chips) or one to three chips.
struct Picture {
  int chips;
  bool red;
};

// The picture of a name: "pop", or "1r".."3r", "1b".."3b" in any case.
std::optional<Picture> PictureNamed(std::string_view name);

// The colour at point (u, v), both 0..39 from the top left corner.
Rgb ColourAt(Picture picture, double u, double v);

// The picture drawn width x height pixels, row by row from the top, each
// pixel the colour at its centre. At 39 x 39 these are the game's pictures.
std::vector<Rgb> Draw(Picture picture, int width, int height);

}  // namespace bramblox::art
