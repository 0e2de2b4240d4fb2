/*
 * Measures the contrast of colours, judges a palette by it and builds a palette that passes the
 * same test. Nothing is kept between calls, so a changed palette has to be judged again.
 */
#include "high_contrast.h"

#include <algorithm>
#include <cmath>

namespace bramblox {

namespace {

// Each channel, from 0 to 1, is made linear before weighting. The weights add up to 1, so black
// gives 0 and white 1; alpha is ignored.
double Luminance(const QColor& colour) {
  auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

constexpr double kHighContrast = 7.0;  // WCAG's enhanced contrast for text

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // White and black give (1 + 0.05) / (0 + 0.05) = 21 in either order. The 0.05 also keeps the
  // divisor above zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsHighContrast(const QPalette& palette) {
  using R = QPalette::ColorRole;
  const struct {
    R front, back;
  } pairs[] = {{R::WindowText, R::Window},
               {R::Text, R::Base},
               {R::ButtonText, R::Button},
               {R::Dark, R::Window},
               {R::HighlightedText, R::Highlight}};
  // One pair below the limit is enough to refuse the palette. Only the active colours count, not
  // the greyed ones.
  return std::all_of(std::begin(pairs), std::end(pairs), [&](const auto& pair) {
    return ContrastRatio(palette.color(QPalette::Active, pair.front), palette.color(QPalette::Active, pair.back)) >=
           kHighContrast;
  });
}

QPalette HighContrastPalette() {
  const QColor black(0, 0, 0), white(255, 255, 255), yellow(255, 255, 0), grey(160, 160, 160);
  // In order: window text, button, light, dark, mid, text, bright text, base, window. Dark is
  // white, so that frames show on the black window.
  QPalette palette(white, black, white, white, white, white, white, black, black);
  palette.setColor(QPalette::Highlight, yellow);
  palette.setColor(QPalette::HighlightedText, black);
  palette.setColor(QPalette::Link, yellow);
  palette.setColor(QPalette::ToolTipBase, black);
  palette.setColor(QPalette::ToolTipText, white);
  palette.setColor(QPalette::PlaceholderText, grey);
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    // The constructor gave all colour groups the same colours, so without this disabled text would
    // look enabled.
    palette.setColor(QPalette::Disabled, role, grey);
  }
  return palette;
}

}  // namespace bramblox
