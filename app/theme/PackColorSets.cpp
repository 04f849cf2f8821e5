/*
 * Builds a full colour set from one hue and two accents. Surfaces, lines and text get fixed
 * lightness steps in that hue, with dark and light sets using separate tables. Text and accents
 * are then shifted in lightness toward a wanted contrast. The overload for a pack only chooses the
 * source colours and hands them to the general one.
 */
#include "theme/PackColorSets.h"

#include <QColor>
#include <algorithm>

#include "theme/ColorMath.h"
#include "theme/ThemePack.h"

namespace nolvex {
namespace {

constexpr double kTextContrast = 4.5;
constexpr double kAccentContrast = 3.0;

// Saturation and lightness are clamped, but hue is not, so callers must pass it within 0 … 1.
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
  // Near a luminance of 0.18 black and white contrast about equally, 0.23 / 0.05 = 4.6 against
  // 1.05 / 0.23 ≈ 4.57. Above it, going darker leaves more room.
  const bool darken = relativeLuminance(backdrop) > 0.18;
  // A colour that already has the contrast comes back unchanged. After 40 steps of 6 % the loop
  // stops, even if the wanted ratio was not reached.
  for (int step = 0; step < 40 && contrastRatio(c.rgba(), backdrop) < wanted; ++step) {
    c = darken ? c.darker(106) : c.lighter(106);
    // Near-white results are set back to lightness 0.98, so lightening stops just short of pure
    // white.
    if (!darken && c.lightness() >= 250)
      c = QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), 0.98f);
  }
  return c.rgba();
}

}  // namespace

TarpinColors derivedColorSet(Brightness brightness, QRgb hueSource, QRgb accent, QRgb accent2) {
  const QColor source = QColor::fromRgba(hueSource);
  // A grey source has no hue and is taken as 0. Its surfaces stay grey, as their saturation scales
  // with the source, but the text has a fixed saturation and turns faintly red.
  const double hue = std::max(0.0, static_cast<double>(source.hslHueF()));
  const double sat = static_cast<double>(source.hslSaturationF());
  // Fields not assigned below keep the dark default's values, such as success and danger in a dark
  // set.
  TarpinColors c = TarpinColors::darkDefault();
  c.brightness = brightness;
  if (brightness == Brightness::dark) {
    // The cap keeps a vivid source from flooding the surfaces: a saturation of 1.0 counts as 0.55
    // here and 0.6 in the light set.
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
    // The text's RGB under an alpha of 0x14, about 8 %. It is taken before the contrast step, so
    // later changes to the text do not reach the grid.
    c.grid = (c.text & 0x00FFFFFF) | 0x14000000;
    c.success = 0xFF1F9D6B;
    c.danger = 0xFFD0405E;
    c.glass = (c.raised & 0x00FFFFFF) | 0xF2000000;
  }
  // The surface closest to the text in lightness: raised at 0.10 in a dark set, surface at 0.925
  // in a light one. Text that reads there has more contrast on the other two.
  const QRgb hardestSurface = brightness == Brightness::dark ? c.raised : c.surface;
  c.text = readableOn(c.text, hardestSurface, kTextContrast);
  c.textSecondary = readableOn(c.textSecondary, hardestSurface, kTextContrast);
  c.accent = readableOn(accent, c.background, kAccentContrast);
  c.accent2 = readableOn(accent2, c.background, kAccentContrast);
  // Copied after the adjustment, so playhead and focus share the readable accent.
  c.playhead = c.accent;
  c.focus = c.accent;
  // Has to follow the text adjustment above, or it would hold the earlier text colour.
  if (brightness == Brightness::light) c.onGlass = c.text;
  return c;
}

TarpinColors derivedColorSet(Brightness brightness, const ThemePack& pack) {
  // The gradient must be set and hold at least one colour, since it is dereferenced and front()
  // may be called.
  const std::vector<QRgb>& gradient = *pack.backdrop.gradientColors;
  const QRgb hueSource = gradient.size() > 1 ? gradient[1] : gradient.front();
  const QRgb accent = pack.iconTint.value_or(TarpinColors::darkDefault().accent);
  // Equal block and icon colours would make both accents the same, so the wordmark colour steps
  // in, and the first accent if there is none. A block accent without an icon tint counts as
  // different and is used.
  const QRgb accent2 = pack.blockAccent && pack.blockAccent != pack.iconTint
                           ? *pack.blockAccent
                           : pack.wordmark.color.value_or(accent);
  return derivedColorSet(brightness, hueSource, accent, accent2);
}

}  // namespace nolvex
