/*
 * Derives a toolkit scheme from a colour set. Most roles are copied straight across; the text
 * colours on accent, accent2 and danger are chosen by contrast, and the container fills are tints
 * of the raised surface.
 */
#include "theme/TarpinScheme.h"

#include <array>
#include <cstdlib>

#include "theme/ColorMath.h"

namespace nolvex {
namespace {

constexpr double kReadableContrast = 3.0;
constexpr double kContainerMix = 0.18;

QRgb container(const TarpinColors& c, QRgb x) {
  return lerpRgb(c.raised, x, kContainerMix);
}

}  // namespace

QRgb TarpinScheme::ink(const TarpinColors& c) {
  return relativeLuminance(c.background) < relativeLuminance(c.text) ? c.background : c.text;
}

// Uses the same strict comparison as ink() with the results swapped, so the two return opposite
// members of the pair even on a tie.
QRgb TarpinScheme::paper(const TarpinColors& c) {
  return relativeLuminance(c.background) < relativeLuminance(c.text) ? c.text : c.background;
}

QRgb TarpinScheme::onColor(const TarpinColors& c, QRgb x) {
  const QRgb inkColor = ink(c);
  const QRgb paperColor = paper(c);
  const QRgb chosen =
      contrastRatio(inkColor, x) >= contrastRatio(paperColor, x) ? inkColor : paperColor;
  // Both pack colours can lie too close to x, as when background and text are mid greys and x is
  // another; black or white then takes over.
  if (contrastRatio(chosen, x) >= kReadableContrast) return chosen;
  const QRgb black = 0xFF000000;
  const QRgb white = 0xFFFFFFFF;
  return contrastRatio(black, x) >= contrastRatio(white, x) ? black : white;
}

TarpinScheme TarpinScheme::of(const TarpinColors& c) {
  return TarpinScheme{
      .brightness = c.brightness,
      .primary = c.accent,
      .onPrimary = onColor(c, c.accent),
      .primaryContainer = container(c, c.accent),
      .secondary = c.accent2,
      .onSecondary = onColor(c, c.accent2),
      .secondaryContainer = container(c, c.accent2),
      .error = c.danger,
      .onError = onColor(c, c.danger),
      .errorContainer = container(c, c.danger),
      .onContainer = c.text,
      .surface = c.surface,
      .surfaceDim = c.background,
      .surfaceBright = c.raised,
      .onSurface = c.text,
      .onSurfaceVariant = c.textSecondary,
      .inverseSurface = c.text,
      .onInverseSurface = c.background,
      .outline = c.border,
      .shadow = 0xFF000000,
  };
}

QRgb gameColorFor(int n) {
  static constexpr std::array<QRgb, 8> kColors{0xFFFF5C7A, 0xFFFF9F43, 0xFFFFD93D, 0xFF6BCB77,
                                               0xFF4D96FF, 0xFFB388FF, 0xFFFF6EC7, 0xFF2EC4B6};
  // The remainder is taken before abs(), so its argument stays within -7 to 7 and even the
  // smallest int cannot overflow. Both 11 and -3 give index 3.
  return kColors[static_cast<std::size_t>(std::abs(n % 8))];
}

}  // namespace nolvex
