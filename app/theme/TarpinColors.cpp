/*
 * Holds the default dark palette and derives new colour sets from existing ones, either by
 * swapping a few accents or by blending two whole sets. Both operations return a new value and
 * leave their inputs untouched, so the shared default can serve as a source.
 */
#include "theme/TarpinColors.h"

#include <cmath>

#include "theme/ColorMath.h"

namespace nolvex {

const TarpinColors& TarpinColors::darkDefault() {
  // Built on first use and kept for the whole process, so the returned reference stays valid.
  // Values are 0xAARRGGBB: grid's alpha of 0x14 is 20 of 255, about 8% opaque.
  static const TarpinColors colors{
      .background = 0xFF020202,
      .surface = 0xFF0B0B0B,
      .raised = 0xFF151515,
      .border = 0xFF242424,
      .hairline = 0xFF121212,
      .text = 0xFFF6F1E6,
      .textSecondary = 0xFFB2AB9C,
      .textMuted = 0xFF6F695E,
      .accent = 0xFFF3EDE0,
      .accent2 = 0xFF2DD4C7,
      .playhead = 0xFFF3EDE0,
      .gridMajor = 0xFF232220,
      .grid = 0x14201E1A,
      .success = 0xFF34D399,
      .danger = 0xFFEF4A6E,
      .focus = 0xFFF3EDE0,
      .taskColors = {0xFF8B5CF6, 0xFF2DD4C7, 0xFF4C8BF5, 0xFF34D399, 0xFFF5A623, 0xFFEF4A6E,
                     0xFF6366F1, 0xFFEC4899},
      .brightness = Brightness::dark,
      .glass = 0x1AFFFFFF,
      .onGlass = 0xFFFFFFFF,
  };
  return colors;
}

// An empty argument keeps the current colour. focus is not touched, even where it equals the old
// accent as it does in darkDefault().
TarpinColors TarpinColors::copyWith(std::optional<QRgb> newAccent, std::optional<QRgb> newAccent2,
                                    std::optional<QRgb> newPlayhead) const {
  TarpinColors copy = *this;
  if (newAccent) copy.accent = *newAccent;
  if (newAccent2) copy.accent2 = *newAccent2;
  if (newPlayhead) copy.playhead = *newPlayhead;
  return copy;
}

TarpinColors TarpinColors::lerp(const TarpinColors& other, double t) const {
  // A t that is not a number counts as a finished blend, so the result takes other's colours.
  const double f = std::isnan(t) ? 1.0 : t;
  const auto mix = [f](QRgb a, QRgb b) { return lerpRgb(a, b, f); };
  // Starting from other supplies the task colours. A colour field added later without its own mix
  // line would jump to other's value as soon as a blend starts.
  TarpinColors out = other;
  out.background = mix(background, other.background);
  out.surface = mix(surface, other.surface);
  out.raised = mix(raised, other.raised);
  out.border = mix(border, other.border);
  out.hairline = mix(hairline, other.hairline);
  out.text = mix(text, other.text);
  out.textSecondary = mix(textSecondary, other.textSecondary);
  out.textMuted = mix(textMuted, other.textMuted);
  out.accent = mix(accent, other.accent);
  out.accent2 = mix(accent2, other.accent2);
  out.playhead = mix(playhead, other.playhead);
  out.gridMajor = mix(gridMajor, other.gridMajor);
  out.grid = mix(grid, other.grid);
  out.success = mix(success, other.success);
  out.danger = mix(danger, other.danger);
  out.focus = mix(focus, other.focus);
  out.glass = mix(glass, other.glass);
  out.onGlass = mix(onGlass, other.onGlass);
  out.brightness = (std::isnan(t) || t >= 0.5) ? other.brightness : brightness;
  return out;
}

}  // namespace nolvex
