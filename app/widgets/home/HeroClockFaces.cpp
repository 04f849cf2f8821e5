/*
 * Lays out the digits, labels and shapes of a clock in one of four styles and returns them as a
 * ClockFace, without painting anything. layoutClockFace() picks the style: two are rows on a
 * shared baseline built by baselineRow(), one centres its parts on a middle line, and the fallback
 * sets digits in tiles. All of them walk x from left to right and measure text with measure(), so
 * the final x is the face's width. Coordinates start at the face's top left corner, and a run's
 * point lies on its baseline.
 */
#include "widgets/home/HeroClockFaces.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/TabularFigures.h"

namespace nolvex {
namespace {

namespace S = HeroClockStyle;

const QString& serifFamily() {
  static const QString family = QStringLiteral("Cinzel");
  return family;
}

// A run's advance and where its baseline lies in its box.
struct Measure {
  double width;
  double ascent;   // box top to baseline
  double descent;  // baseline to box bottom
};

// A line height above 0 replaces the font's own height with a box of that many sizes, and the
// ascent shrinks or grows in proportion. For size 100, line height 1 and font metrics of 90 up and
// 30 down, the box is 100, the ascent 90 * 100 / 120 = 75 and the descent 25.
Measure measure(const QString& text, const QFont& font, const S::RunLook& look, bool tabular) {
  const QFontMetricsF metrics(font);
  const double natural = metrics.ascent() + metrics.descent();
  const double box = look.lineHeight > 0 ? look.lineHeight * look.size : natural;
  const double ascent = natural > 0 ? metrics.ascent() * box / natural : 0;
  const double width =
      tabular ? TabularFigures(font).advance(text) : metrics.horizontalAdvance(text);
  return {width, ascent, box - ascent};
}

// One entry of a row aligned on the text baseline.
struct RowItem {
  QString text;
  // Points at a style constant; the row does not own it.
  const S::RunLook* look;
  QColor color;
  double gapBefore;
  bool tabular;
  QString family;
};

// Takes two passes because the baseline depends on the tallest ascent in the row, which is known
// only once every item is measured. With digits of 80 over 20 and seconds of 30 over 10, the
// baseline lies at 80 and the row is 100 high. Each gap goes before its item, so the row ends
// flush with the last one.
ClockFace baselineRow(const std::vector<RowItem>& items, bool shadowed) {
  ClockFace face;
  std::vector<Measure> measures;
  double ascent = 0;
  double descent = 0;
  double x = 0;
  for (const RowItem& item : items) {
    const QFont font = paintedClockFont(item.family, *item.look);
    measures.push_back(measure(item.text, font, *item.look, item.tabular));
    ascent = std::max(ascent, measures.back().ascent);
    descent = std::max(descent, measures.back().descent);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RowItem& item = items[i];
    x += item.gapBefore;
    face.runs.push_back({item.text, paintedClockFont(item.family, *item.look), item.color,
                         QPointF(x, ascent), item.tabular, shadowed, measures[i].width});
    x += measures[i].width;
  }
  face.size = QSizeF(x, ascent + descent);
  return face;
}

ClockFace minimalFace(const ClockFaceInput& in) {
  const ClockTexts& t = in.texts;
  // The colon's gap is used twice, before the colon and before the minute, so that it stands
  // evenly between them.
  std::vector<RowItem> items{
      {t.hour, &S::kMinimalDigits, in.primary, 0, true, in.family},
      {QStringLiteral(":"), &S::kMinimalColon,
       withAlphaF(in.secondary.rgba(), S::kMinimalColonAlpha), S::kMinimalColonGap, false,
       in.family},
      {t.minute, &S::kMinimalDigits, in.primary, S::kMinimalColonGap, true, in.family}};
  // Seconds and AM/PM are optional and bring their own gap, so leaving one out leaves no hole in
  // the row.
  if (t.second) {
    items.push_back(
        {*t.second, &S::kMinimalSeconds, in.secondary, S::kSecondsGap, true, in.family});
  }
  if (t.amPm)
    items.push_back({*t.amPm, &S::kMinimalAmPm, in.secondary, S::kAmPmGap, false, in.family});
  return baselineRow(items, true);
}

ClockFace editorialFace(const ClockFaceInput& in) {
  const ClockTexts& t = in.texts;
  const QString& serif = serifFamily();
  std::vector<RowItem> items{
      {t.hour, &S::kEditorialDigits, in.primary, 0, true, serif},
      {QStringLiteral(":"), &S::kEditorialColon,
       withAlphaF(in.secondary.rgba(), S::kEditorialColonAlpha), S::kEditorialColonGap, false,
       serif},
      {t.minute, &S::kEditorialDigits, in.primary, S::kEditorialColonGap, true, serif}};
  if (t.second) {
    items.push_back({*t.second, &S::kEditorialSeconds, in.secondary, S::kSecondsGap, true, serif});
  }
  if (t.amPm)
    items.push_back({*t.amPm, &S::kEditorialAmPm, in.secondary, S::kAmPmGap, false, serif});
  return baselineRow(items, true);
}

ClockFace studioFace(const ClockFaceInput& in) {
  const ClockTexts& t = in.texts;
  ClockFace face;
  // Every part is centred on the row's middle line; the side column's items stand on its left.
  const QFont hourFont = paintedClockFont(in.family, S::kStudioHour);
  const QFont minuteFont = paintedClockFont(in.family, S::kStudioMinute);
  const Measure hour = measure(t.hour, hourFont, S::kStudioHour, true);
  const Measure minute = measure(t.minute, minuteFont, S::kStudioMinute, true);
  std::optional<Measure> amPm;
  std::optional<Measure> second;
  const QFont amPmFont = paintedClockFont(in.family, S::kStudioAmPm);
  const QFont secondFont = paintedClockFont(in.family, S::kStudioSeconds);
  if (t.amPm) amPm = measure(*t.amPm, amPmFont, S::kStudioAmPm, false);
  if (t.second) second = measure(*t.second, secondFont, S::kStudioSeconds, true);
  // The side column is as wide as its wider item, and its spacing counts only when both items are
  // there: 20 for AM/PM, 4 of spacing and 30 for seconds make 54.
  double sideHeight = 0;
  double sideWidth = 0;
  if (amPm) {
    sideHeight += amPm->ascent + amPm->descent;
    sideWidth = amPm->width;
  }
  if (amPm && second) sideHeight += S::kStudioSideSpacing;
  if (second) {
    sideHeight += second->ascent + second->descent;
    sideWidth = std::max(sideWidth, second->width);
  }
  // The tallest part, which may be the bar or the side column, sets the height, so centring leaves
  // no part above 0.
  const double height = std::max({hour.ascent + hour.descent, S::kStudioBarHeight,
                                  minute.ascent + minute.descent, sideHeight});
  const double middle = height / 2;
  double x = 0;
  // Half the box up from the middle gives the box's top, and the ascent leads from there to the
  // baseline.
  face.runs.push_back({t.hour, hourFont, in.primary,
                       QPointF(x, middle - (hour.ascent + hour.descent) / 2 + hour.ascent), true,
                       true, hour.width});
  x += hour.width + S::kStudioBarGap;
  face.bar = QRectF(x, middle - S::kStudioBarHeight / 2, S::kStudioBarWidth, S::kStudioBarHeight);
  face.barColor = QColor::fromRgba(in.colors->accent);
  x += S::kStudioBarWidth + S::kStudioBarGap;
  face.runs.push_back({t.minute, minuteFont, withAlphaF(in.primary.rgba(), S::kStudioMinuteAlpha),
                       QPointF(x, middle - (minute.ascent + minute.descent) / 2 + minute.ascent),
                       true, true, minute.width});
  x += minute.width;
  if (amPm || second) {
    x += S::kStudioSideGap;
    double y = middle - sideHeight / 2;
    if (amPm) {
      face.runs.push_back({*t.amPm, amPmFont, in.secondary, QPointF(x, y + amPm->ascent), false,
                           true, amPm->width});
      y += amPm->ascent + amPm->descent + S::kStudioSideSpacing;
    }
    if (second) {
      face.runs.push_back({*t.second, secondFont,
                           withAlphaF(in.secondary.rgba(), S::kStudioSecondsAlpha),
                           QPointF(x, y + second->ascent), true, true, second->width});
    }
    // Advances by the column's width, not by the last item's, which may be the narrower one.
    x += sideWidth;
  }
  face.size = QSizeF(x, height);
  return face;
}

ClockTile glassTile(const QString& text, const std::optional<QString>& label, QPointF at,
                    const S::TileLook& look, const ClockFaceInput& in) {
  ClockTile tile;
  tile.rect = QRectF(at, QSizeF(look.width, look.height));
  tile.look = look;
  const S::RunLook digitLook{look.digitSize, S::kTileDigitWeight, S::kTileDigitSpacing, 1};
  const QFont digitFont = paintedClockFont(in.family, digitLook);
  const Measure digits = measure(text, digitFont, digitLook, true);
  // The digit box is centred in the tile: in one 100 high, a box of 60 with an ascent of 45 puts
  // the baseline at 50 - 30 + 45 = 65.
  tile.digits = {
      text,
      digitFont,
      in.primary,
      QPointF(tile.rect.center().x() - digits.width / 2,
              tile.rect.center().y() - (digits.ascent + digits.descent) / 2 + digits.ascent),
      true,
      false,
      digits.width};
  if (label) {
    tile.label = placedRun(*label, paintedClockFont(in.family, S::kTileLabel), S::kTileLabel,
                           withAlphaF(in.primary.rgba(), S::kTileLabelAlpha),
                           at + QPointF(S::kTileLabelLeft, S::kTileLabelTop), false);
  }
  return tile;
}

ClockFace glassFace(const ClockFaceInput& in) {
  const ClockTexts& t = in.texts;
  ClockFace face;
  const double height = S::kTile.height;
  double x = 0;
  // Only the hour tile carries the AM/PM label, whatever the minute reads.
  face.tiles.push_back(glassTile(t.hour, t.amPm, QPointF(x, 0), S::kTile, in));
  x += S::kTile.width + S::kDotGap;
  const double middle = height / 2;
  // Distance from the middle to each dot's centre. With spacing 10 and side 6 it is 8, so the
  // centres are 16 apart and 10 stays free between the edges.
  const double half = (S::kDotSpacing + S::kDotSide) / 2;
  face.dots = {QRectF(x, middle - half - S::kDotSide / 2, S::kDotSide, S::kDotSide),
               QRectF(x, middle + half - S::kDotSide / 2, S::kDotSide, S::kDotSide)};
  face.dotColor = in.colors->isDark() ? withAlphaF(0xFFFFFFFF, S::kDotAlphaDark)
                                      : withAlphaF(in.colors->text, S::kDotAlphaLight);
  x += S::kDotSide + S::kDotGap;
  face.tiles.push_back(glassTile(t.minute, std::nullopt, QPointF(x, 0), S::kTile, in));
  x += S::kTile.width;
  if (t.second) {
    x += S::kSmallTileGap;
    face.tiles.push_back(glassTile(
        *t.second, std::nullopt, QPointF(x, middle - S::kSmallTile.height / 2), S::kSmallTile, in));
    x += S::kSmallTile.width;
  }
  face.size = QSizeF(x, height);
  return face;
}

}  // namespace

QFont clockFont(const QString& family, const S::RunLook& look) {
  QFont font(family);
  // Whole sizes as pixels; a fraction as points at the logical 96 per inch, which keeps it.
  if (look.size == std::floor(look.size)) {
    font.setPixelSize(static_cast<int>(look.size));
  } else {
    // setPixelSize() takes whole numbers only, so 12.5 pixels become 12.5 * 0.75 = 9.375 points.
    font.setPointSizeF(look.size * 0.75);
  }
  font.setWeight(static_cast<QFont::Weight>(look.weight));
  font.setLetterSpacing(QFont::AbsoluteSpacing, look.letterSpacing);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont paintedClockFont(const QString& family, const S::RunLook& look) {
  return liftedFont(clockFont(family, look));
}

// The point passed in is the top left corner of the text's box, while the run returned is anchored
// on its baseline. The box's height goes to boxHeight when a pointer is given, so a caller can
// stack the next run below.
ClockRun placedRun(const QString& text, const QFont& font, const S::RunLook& look, QColor color,
                   QPointF at, bool tabular, double* boxHeight) {
  const Measure m = measure(text, font, look, tabular);
  if (boxHeight) *boxHeight = m.ascent + m.descent;
  return {text, font, color, at + QPointF(0, m.ascent), tabular, false, m.width};
}

ClockFace layoutClockFace(const QString& style, const ClockFaceInput& input) {
  if (style == QLatin1String("minimal")) return minimalFace(input);
  if (style == QLatin1String("editorial")) return editorialFace(input);
  if (style == QLatin1String("bold")) return studioFace(input);
  // An unknown or empty style name ends up here as well.
  return glassFace(input);
}

}  // namespace nolvex
