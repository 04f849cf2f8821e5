/*
 * Works out a block's colours in two steps: resolveAccentHue settles one hue from tone, block
 * colour and theme pack, and computePalette mixes that hue into the colour set. Narrow blocks take
 * a simple palette, others a light or dark one shaped by the pack's style. Live blocks get more of
 * the hue than completed or failed ones. The ink is chosen last, because it depends on the
 * finished gradient.
 */
#include "widgets/timeline/BlockPalette.h"

#include <algorithm>
#include <cmath>

#include "theme/ColorMath.h"

namespace nolvex {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kFailedHue = 0xFFD95B6E;
constexpr QRgb kCompletedHue = 0xFF44C488;
constexpr QRgb kMetalBase = 0xFF1A1E26;
constexpr QRgb kMetalLight = 0xFF4A5364;
constexpr QRgb kMetalDark = 0xFF0A0C10;
constexpr QRgb kMetalOutline = 0xFF8C97A8;
constexpr QRgb kDarkInk = 0xFF140D1A;
constexpr QRgb kLightInk = 0xFFF6F5F2;
constexpr double kStrongBase = 0.52;
constexpr double kInkLuminance = 0.44;

// True only when the pack has a base colour, so code that has seen true may dereference blockBase.
// A strength that is not a number compares false and is not strong.
bool strongPack(const ThemePack& pack) {
  return pack.blockBase && pack.blockBaseStrength >= kStrongBase;
}

// Chooses between the two amounts written for each colour: the first for live blocks, the second
// for completed and failed ones.
struct Rows {
  bool live;
  double pick(double ifLive, double otherwise) const { return live ? ifLive : otherwise; }
};

BlockShadow shadow(QRgb color, double alpha, QPointF offset, double blur) {
  return {atAlpha(color, alpha), offset, blur};
}

// Ignores the block style and casts no shadow. The strip keeps the full hue in every state; only
// the gradient and outline weaken when the block is not live.
BlockPalette narrowPalette(const BlockLook& look, QRgb hue, Rows r) {
  const TarpinColors& c = *look.colors;
  if (!c.isDark()) {
    return {lerpRgb(kWhite, hue, r.pick(0.36, 0.2)),
            lerpRgb(kWhite, hue, r.pick(0.46, 0.26)),
            atAlpha(hue, r.pick(0.65, 0.36)),
            hue,
            0,
            {}};
  }
  return {lerpRgb(c.raised, hue, r.pick(0.54, 0.28)),
          lerpRgb(c.surface, hue, r.pick(0.44, 0.22)),
          atAlpha(hue, r.pick(0.72, 0.38)),
          hue,
          0,
          {}};
}

BlockPalette lightPalette(const BlockLook& look, QRgb hue, Rows r) {
  const TarpinColors& c = *look.colors;
  const bool kawaii = look.pack->blockStyle == BlockVisualStyle::kawaiiCandy;
  BlockPalette p;
  // Outside the live tone the strip moves 45% of the way to the muted text colour.
  p.strip = r.live ? hue : lerpRgb(hue, c.textMuted, 0.45);
  p.shadows = {
      shadow(hue, r.pick(kawaii ? 0.22 : 0.14, 0.05), {0, kawaii ? 2.5 : 1.5}, kawaii ? 8 : 6)};
  // Glass is translucent, more so at the bottom, so what is painted beneath shows through. It
  // keeps the shadow set above.
  if (look.pack->blockStyle == BlockVisualStyle::frostedGlass) {
    p.top = atAlpha(lerpRgb(kWhite, hue, r.pick(0.18, 0.07)), 0.78);
    p.bottom = atAlpha(lerpRgb(kWhite, hue, r.pick(0.3, 0.12)), 0.66);
    p.outline = atAlpha(kWhite, r.pick(0.95, 0.7));
    return p;
  }
  // Every style but frosted glass comes here; kawaii differs from the rest only by stronger mixes
  // and a larger shadow.
  p.top = lerpRgb(kWhite, hue, r.pick(kawaii ? 0.22 : 0.15, 0.1));
  p.bottom = lerpRgb(kWhite, hue, r.pick(kawaii ? 0.34 : 0.24, 0.15));
  p.outline = atAlpha(hue, r.pick(kawaii ? 0.62 : 0.42, 0.24));
  return p;
}

// Each style case returns its own palette, with ink left at 0 for computePalette to fill in.
// Classic leaves the switch and takes the colours below it.
BlockPalette darkPalette(const BlockLook& look, QRgb hue, Rows r) {
  const TarpinColors& c = *look.colors;
  const ThemePack& pack = *look.pack;
  const bool strong = strongPack(pack);
  switch (pack.blockStyle) {
    case BlockVisualStyle::frostedGlass:
      return {atAlpha(lerpRgb(c.raised, hue, r.pick(0.3, 0.16)), 0.72),
              atAlpha(lerpRgb(c.surface, hue, r.pick(0.16, 0.08)), 0.62),
              atAlpha(lerpRgb(hue, kWhite, 0.55), r.pick(0.42, 0.2)),
              r.live ? lerpRgb(hue, kWhite, 0.14) : atAlpha(hue, 0.5),
              0,
              {shadow(kBlack, 0.28, {0, 2}, 8)}};
    case BlockVisualStyle::neonCyber: {
      // The dereference relies on strongPack, which is true only with a base colour present.
      BlockPalette p{lerpRgb(strong ? *pack.blockBase : c.surface, hue, r.pick(0.24, 0.13)),
                     lerpRgb(c.background, hue, r.pick(0.15, 0.08)),
                     atAlpha(lerpRgb(hue, kWhite, 0.18), r.pick(0.92, 0.34)),
                     r.live ? lerpRgb(hue, kWhite, 0.1) : atAlpha(hue, 0.48),
                     0,
                     {}};
      // A live neon block carries a centred glow of its hue besides the black drop shadow.
      // Together they use both in-place slots of BlockShadows.
      if (r.live) p.shadows.push_back(shadow(hue, 0.38, {0, 0}, 10));
      p.shadows.push_back(shadow(kBlack, 0.36, {0, 2}, 6));
      return p;
    }
    case BlockVisualStyle::kawaiiCandy:
      return {lerpRgb(c.raised, hue, r.pick(0.42, 0.2)),
              lerpRgb(c.surface, hue, r.pick(0.28, 0.13)),
              atAlpha(hue, r.pick(0.44, 0.24)),
              r.live ? lerpRgb(hue, kWhite, 0.14) : atAlpha(hue, 0.5),
              0,
              {shadow(kBlack, 0.28, {0, 1.5}, 5)}};
    case BlockVisualStyle::cozyPaper:
      return {lerpRgb(strong ? c.surface : c.raised, hue, r.pick(0.3, 0.15)),
              lerpRgb(c.surface, hue, r.pick(0.22, 0.11)),
              lerpRgb(c.border, hue, r.pick(0.34, 0.16)),
              r.live ? lerpRgb(hue, c.text, 0.14) : atAlpha(c.textMuted, 0.6),
              0,
              {shadow(kBlack, 0.24, {0, 1.5}, 5)}};
    case BlockVisualStyle::retroArcade:
      // The shadow at the end has no blur and is shifted 3 px both ways, which gives a hard offset
      // edge.
      return {lerpRgb(c.raised, hue, r.pick(0.38, 0.2)),
              lerpRgb(c.surface, hue, r.pick(0.25, 0.12)),
              atAlpha(lerpRgb(hue, kWhite, 0.25), r.pick(0.95, 0.4)),
              r.live ? lerpRgb(hue, kWhite, 0.12) : atAlpha(hue, 0.5),
              0,
              {shadow(kBlack, 0.62, {3, 3}, 0)}};
    case BlockVisualStyle::brushedMetal: {
      // Metal uses the pack's base colour whatever its strength; the built-in base serves only
      // when the pack has none.
      const QRgb m = pack.blockBase.value_or(kMetalBase);
      // The metal tone is mixed first and the hue laid over it: a live block's top goes 34% toward
      // the light metal, then 20% toward the hue.
      return {lerpRgb(lerpRgb(m, kMetalLight, 0.34), hue, r.pick(0.2, 0.1)),
              lerpRgb(lerpRgb(m, kMetalDark, 0.48), hue, r.pick(0.14, 0.06)),
              atAlpha(lerpRgb(kMetalOutline, hue, r.pick(0.35, 0.18)), r.pick(0.56, 0.28)),
              r.live ? lerpRgb(hue, kWhite, 0.12) : atAlpha(hue, 0.48),
              0,
              {shadow(kBlack, 0.52, {0, 2.5}, 7)}};
    }
    case BlockVisualStyle::classic:
      break;
  }
  // A live classic block is filled with the hue itself, slightly lightened at the top and darkened
  // at the bottom, while other tones only tint the colour set's surfaces.
  if (r.live) {
    return {lerpRgb(hue, kWhite, 0.1),
            lerpRgb(hue, kBlack, 0.1),
            atAlpha(lerpRgb(hue, kWhite, 0.35), 0.55),
            hue,
            0,
            {shadow(hue, 0.28, {0, 2}, 8)}};
  }
  return {
      lerpRgb(c.raised, hue, 0.26),     lerpRgb(c.surface, hue, 0.16), atAlpha(hue, 0.26), hue, 0,
      {shadow(kBlack, 0.28, {0, 2}, 5)}};
}

}  // namespace

QRgb atAlpha(QRgb color, double alpha) {
  // Not-a-number is turned to 0 first, because clamp would let it through to the rounding, which
  // has no defined result for it. An alpha of 0.5 gives 127.5 and is rounded to 128.
  const double a = std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0);
  return qRgba(qRed(color), qGreen(color), qBlue(color), static_cast<int>(std::lround(a * 255)));
}

QRgb resolveAccentHue(const BlockLook& look) {
  const TarpinColors& c = *look.colors;
  const ThemePack& pack = *look.pack;
  const bool strong = strongPack(pack);
  switch (look.tone) {
    case BlockTone::failed:
      return strong ? c.danger : kFailedHue;
    case BlockTone::completed:
      return strong ? c.success : kCompletedHue;
    case BlockTone::live:
      break;
  }
  // A strength that is not a number counts as set.
  const bool based = pack.blockBase && !(pack.blockBaseStrength <= 0);
  if (!based) return look.blockColor;
  // A strong pack pulls the block 55% of the way to its accent, or to the colour set's accent if
  // the pack names none.
  if (strong) return lerpRgb(look.blockColor, pack.blockAccent.value_or(c.accent), 0.55);
  // A weaker pack pulls in proportion to its strength: 0.4 gives 0.25 * 0.4 = 0.1, a tenth of the
  // way to the base. A strength that is not a number gives no pull.
  const double pull = 0.25 * pack.blockBaseStrength;
  return lerpRgb(look.blockColor, *pack.blockBase,
                 std::isnan(pull) ? 0.0 : std::clamp(pull, 0.0, 0.14));
}

BlockPalette computePalette(const BlockLook& look, QRgb hue) {
  const Rows rows{look.tone == BlockTone::live};
  // Narrowness is tested first, so it overrides both the brightness of the colour set and the
  // pack's style.
  BlockPalette palette = look.narrow             ? narrowPalette(look, hue, rows)
                         : look.colors->isDark() ? darkPalette(look, hue, rows)
                                                 : lightPalette(look, hue, rows);
  const QRgb mid = lerpRgb(palette.top, palette.bottom, 0.5);
  // The middle of the gradient stands for the whole background. Above a luminance of 0.44 the ink
  // is dark with 22% of the hue left in it; at or below that it is the fixed light ink.
  palette.ink = relativeLuminance(mid) > kInkLuminance ? lerpRgb(hue, kDarkInk, 0.78) : kLightInk;
  return palette;
}

}  // namespace nolvex
