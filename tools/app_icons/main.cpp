// Draws the game's icon, the field's square with three red chips, as PNG files
// for the hicolor icon theme: OUTPUT-DIRECTORY/NxN/apps/ICON-NAME.png for each
// size given. Each pixel is the mean of 4 x 4 points of the picture, so that
// the ball's edge is smooth at small sizes.

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "app/field_art.h"

namespace {

constexpr int kSamples = 4;  // a side's points in each pixel

QImage Icon(int size) {
  using namespace bramblox::art;
  constexpr Picture kThreeRed{3, true};
  QImage image(size, size, QImage::Format_RGB32);
  const double unitsPerPixel = static_cast<double>(kSquareUnits) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int r = 0, g = 0, b = 0;
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          const Rgb c = ColourAt(kThreeRed, (x + (i + 0.5) / kSamples) * unitsPerPixel,
                                 (y + (j + 0.5) / kSamples) * unitsPerPixel);
          r += c.r;
          g += c.g;
          b += c.b;
        }
      }
      constexpr int n = kSamples * kSamples;
      image.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY ICON-NAME SIZE...\n", argv[0]);
    return 2;
  }
  const QString name = QString::fromLocal8Bit(argv[2]);
  bool ok = true;
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    if (size < 1 || !QDir().mkpath(dir) || !Icon(size).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
