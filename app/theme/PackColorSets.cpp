#include "theme/PackColorSets.h"

#include <QColor>
#include <algorithm>

#include "theme/ColorMath.h"

namespace nolvex {
namespace {

constexpr double kTextContrast = 4.5;
constexpr double kAccentContrast = 3.0;

QRgb hsl(double hue, double saturation, double lightness, int alpha = 255) {
  QColor c = QColor::fromHslF(static_cast<float>(hue),
                              static_cast<float>(std::clamp(saturation, 0.0, 1.0)),
                              static_cast<float>(std::clamp(lightness, 0.0, 1.0)));
  c.setAlpha(alpha);
  return c.rgba();
}

// Moves a colour's lightness away from the backdrop until it reaches the wanted contrast.
QRgb readableOn(QRgb color, QRgb backdrop, double wanted) {
  QColor c = QColor::fromRgba(color);
  const bool darken = relativeLuminance(backdrop) > 0.18;
  for (int step = 0; step < 40 && contrastRatio(c.rgba(), backdrop) < wanted; ++step) {
    c = darken ? c.darker(106) : c.lighter(106);
    if (!darken && c.lightness() >= 250)
      c = QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), 0.98f);
  }
  return c.rgba();
}

}  // namespace

const TarpinColors& bunnyColorSet() {
  static const TarpinColors colors{
      .background = 0xFFF6F0E4,
      .surface = 0xFFEFE6D5,
      .raised = 0xFFFFFBF3,
      .border = 0xFFD9CBB2,
      .hairline = 0xFFE8DDC9,
      .text = 0xFF2B2219,
      .textSecondary = 0xFF6E5B47,
      .textMuted = 0xFFA08C76,
      .accent = 0xFFB5532E,
      .accent2 = 0xFFE7B79A,
      .playhead = 0xFFB5532E,
      .gridMajor = 0xFFE2D5BE,
      .grid = 0x33B9A27E,
      .success = 0xFF5FA36E,
      .danger = 0xFFD0584E,
      .focus = 0xFF2B2219,
      .taskColors = {0xFFE38B5A, 0xFF8DBF7A, 0xFF7FAED6, 0xFFE6B84E, 0xFFD483A6, 0xFFA48ED8,
                     0xFF6FBFB0, 0xFFC97B5C},
      .brightness = Brightness::light,
      .glass = 0xF2FFFBF3,
      .onGlass = 0xFF2B2219,
  };
  return colors;
}

const TarpinColors& koiColorSet() {
  static const TarpinColors colors{
      .background = 0xFF06151E,
      .surface = 0xFF0B212E,
      .raised = 0xFF123042,
      .border = 0xFF1F4B63,
      .hairline = 0xFF123345,
      .text = 0xFFF4F8FA,
      .textSecondary = 0xFFA8CBD9,
      .textMuted = 0xFF6B93A6,
      .accent = 0xFFF2644E,
      .accent2 = 0xFFF5B041,
      .playhead = 0xFFFF7A5C,
      .gridMajor = 0xFF163A4E,
      .grid = 0x1C255A75,
      .success = 0xFF56DFB8,
      .danger = 0xFFFF6E7A,
      .focus = 0xFFFFA896,
      .taskColors = {0xFFF05A45, 0xFFF5A442, 0xFF2FA8B8, 0xFF3E8CA8, 0xFFE07A68, 0xFF54BA9E,
                     0xFFD9954E, 0xFF67A8C9},
      .brightness = Brightness::dark,
      .glass = 0x3008202E,
      .onGlass = 0xFFF6FAFC,
  };
  return colors;
}

TarpinColors derivedColorSet(Brightness brightness, QRgb hueSource, QRgb accent, QRgb accent2) {
  const QColor source = QColor::fromRgba(hueSource);
  const double hue = std::max(0.0, static_cast<double>(source.hslHueF()));
  const double sat = static_cast<double>(source.hslSaturationF());
  TarpinColors c = TarpinColors::darkDefault();
  c.brightness = brightness;
  if (brightness == Brightness::dark) {
    const double s = std::min(sat, 0.55);
    c.background = hsl(hue, s, 0.035);
    c.surface = hsl(hue, s, 0.065);
    c.raised = hsl(hue, s * 0.9, 0.10);
    c.border = hsl(hue, s * 0.7, 0.17);
    c.hairline = hsl(hue, s * 0.7, 0.075);
    c.text = hsl(hue, 0.3, 0.94);
    c.textSecondary = hsl(hue, 0.18, 0.72);
    c.textMuted = hsl(hue, 0.12, 0.48);
    c.gridMajor = hsl(hue, s * 0.6, 0.14);
    c.grid = hsl(hue, s * 0.5, 0.12, 0x14);
    c.glass = 0x1AFFFFFF;
    c.onGlass = 0xFFFFFFFF;
  } else {
    const double s = std::min(sat, 0.6);
    c.background = hsl(hue, s, 0.955);
    c.surface = hsl(hue, s, 0.925);
    c.raised = hsl(hue, s * 0.8, 0.985);
    c.border = hsl(hue, s * 0.5, 0.80);
    c.hairline = hsl(hue, s * 0.5, 0.89);
    c.text = hsl(hue, 0.35, 0.13);
    c.textSecondary = hsl(hue, 0.25, 0.32);
    c.textMuted = hsl(hue, 0.15, 0.48);
    c.gridMajor = hsl(hue, s * 0.4, 0.85);
    c.grid = (c.text & 0x00FFFFFF) | 0x14000000;
    c.success = 0xFF1F9D6B;
    c.danger = 0xFFD0405E;
    c.glass = (c.raised & 0x00FFFFFF) | 0xF2000000;
  }
  const QRgb hardestSurface = brightness == Brightness::dark ? c.raised : c.surface;
  c.text = readableOn(c.text, hardestSurface, kTextContrast);
  c.textSecondary = readableOn(c.textSecondary, hardestSurface, kTextContrast);
  c.accent = readableOn(accent, c.background, kAccentContrast);
  c.accent2 = readableOn(accent2, c.background, kAccentContrast);
  c.playhead = c.accent;
  c.focus = c.accent;
  if (brightness == Brightness::light) c.onGlass = c.text;
  return c;
}

}  // namespace nolvex
