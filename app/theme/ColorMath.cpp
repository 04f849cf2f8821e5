/*
 * Blends colours channel by channel and measures their contrast. lerpRgb and compositeOver share
 * one rounded channel blend, and contrastRatio builds on relativeLuminance, which first turns sRGB
 * channels into linear light.
 */
#include "theme/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace nolvex {
namespace {

int lerpChannel(int a, int b, double t) {
  // The clamp keeps a channel valid when t lies outside 0 … 1 and the blend overshoots.
  return std::clamp(static_cast<int>(std::lround(a + (b - a) * t)), 0, 255);
}

double linearChannel(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

QRgb lerpRgb(QRgb a, QRgb b, double t) {
  return qRgba(lerpChannel(qRed(a), qRed(b), t), lerpChannel(qGreen(a), qGreen(b), t),
               lerpChannel(qBlue(a), qBlue(b), t), lerpChannel(qAlpha(a), qAlpha(b), t));
}

QColor withAlphaF(QRgb color, double alpha) {
  QColor c = QColor::fromRgb(color);
  c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
  return c;
}

double relativeLuminance(QRgb color) {
  // Alpha plays no part, so a translucent colour should be composited first.
  return 0.2126 * linearChannel(qRed(color)) + 0.7152 * linearChannel(qGreen(color)) +
         0.0722 * linearChannel(qBlue(color));
}

double contrastRatio(QRgb a, QRgb b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  // The 0.05 keeps the divisor above zero for black; white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb compositeOver(QRgb color, QRgb backdrop) {
  // The colour's alpha is the blend share: 0 gives the backdrop, 255 the colour. The backdrop's
  // own alpha is ignored.
  const double a = qAlpha(color) / 255.0;
  return qRgb(lerpChannel(qRed(backdrop), qRed(color), a),
              lerpChannel(qGreen(backdrop), qGreen(color), a),
              lerpChannel(qBlue(backdrop), qBlue(color), a));
}

QString styleSheetColor(QRgb color) { return QColor::fromRgba(color).name(QColor::HexArgb); }

}  // namespace nolvex
