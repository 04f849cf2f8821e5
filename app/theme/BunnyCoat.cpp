/*
 * Derives colours from a bunny's coat: theme accents in its hue, a coat blended toward a tint, and
 * the angle and matrix for turning other artwork to match. The functions keep no state and work on
 * packed colours, going through QColor for HSL. QColor reports a negative hue for greys, which is
 * turned into 0 before any arithmetic.
 */
#include "theme/BunnyCoat.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace nolvex {
namespace {

constexpr double kCoatLumRed = 0.213;
constexpr double kCoatLumGreen = 0.715;
constexpr double kCoatLumBlue = 0.072;

constexpr double kDeepSaturationLow = 0.35;
constexpr double kDeepSaturationHigh = 0.85;
constexpr double kDeepLightness = 0.45;
constexpr double kLightLightness = 0.8;

int blendCoatChannel(int coat, int tint) {
  // With a share of 0.28, a coat channel of 100 and a tint of 200 give 128. The result lies
  // between the two inputs, so it needs no clamp.
  return static_cast<int>(std::lround(coat + kCoatTintShare * (tint - coat)));
}

}  // namespace

double hslHueDegrees(QRgb colour) {
  const float hue = QColor::fromRgba(colour).hslHueF();
  return hue < 0 ? 0.0 : static_cast<double>(hue) * 360.0;
}

double hslSaturation(QRgb colour) {
  return static_cast<double>(QColor::fromRgba(colour).hslSaturationF());
}

bool coatHasHue(QRgb colour) {
  // The default cream needs its own test, as its saturation of about 0.65 would pass the
  // threshold. The comparison includes alpha, so only the exact value is exempt.
  return colour != kDefaultBunnyCoat && hslSaturation(colour) >= kCoatHueSaturation;
}

TarpinColors coatAccents(const TarpinColors& colors, QRgb coat) {
  const QColor hsl = QColor::fromRgba(coat).toHsl();
  // A grey coat is treated as hue 0, red: the saturation floor then makes the deep colour a muted
  // red, while the light one stays grey.
  const float hue = std::max(0.0f, hsl.hslHueF());
  const float saturation = hsl.hslSaturationF();
  const QRgb deep =
      QColor::fromHslF(hue,
                       std::clamp(saturation, static_cast<float>(kDeepSaturationLow),
                                  static_cast<float>(kDeepSaturationHigh)),
                       static_cast<float>(kDeepLightness))
          .rgba();
  const QRgb light =
      QColor::fromHslF(hue, saturation, static_cast<float>(kLightLightness)).rgba();
  return colors.copyWith(deep, light, deep);
}

AmbientColorMatrix hueRotateFilter(double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // Rows give the new red, green, blue and alpha; columns are the four input channels and an
  // offset. At 0° the matrix is the identity, for example 0.213 + 0.787 = 1 in the first cell. The
  // cosine and sine factors of each colour row add up to 0, so greys keep their value at every
  // angle.
  return {
      kCoatLumRed + 0.787 * c - 0.213 * s,
      kCoatLumGreen - 0.715 * c - 0.715 * s,
      kCoatLumBlue - 0.072 * c + 0.928 * s,
      0,
      0,
      kCoatLumRed - 0.213 * c + 0.143 * s,
      kCoatLumGreen + 0.285 * c + 0.140 * s,
      kCoatLumBlue - 0.072 * c - 0.283 * s,
      0,
      0,
      kCoatLumRed - 0.213 * c - 0.787 * s,
      kCoatLumGreen - 0.715 * c + 0.715 * s,
      kCoatLumBlue + 0.928 * c + 0.072 * s,
      0,
      0,
      0,
      0,
      0,
      1,
      0,
  };
}

QRgb companionCoatFor(QRgb coat, std::optional<QRgb> tint) {
  if (!tint) return coat;
  return qRgba(
      blendCoatChannel(qRed(coat), qRed(*tint)), blendCoatChannel(qGreen(coat), qGreen(*tint)),
      blendCoatChannel(qBlue(coat), qBlue(*tint)), blendCoatChannel(qAlpha(coat), qAlpha(*tint)));
}

// Takes the shorter way round the circle: a coat at 350° and an accent at 10° differ by 340, which
// becomes -20.
double hueShiftBetween(QRgb coat, QRgb accent) {
  double d = hslHueDegrees(coat) - hslHueDegrees(accent);
  // Both loop conditions are false for NaN, so without this test it would reach the caller.
  if (std::isnan(d)) return 0.0;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

}  // namespace nolvex
