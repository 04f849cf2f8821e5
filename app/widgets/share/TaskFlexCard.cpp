/*
 * Paints the card by pinning two groups to opposite ends of the content area: header, date and
 * title run down from the top, while signature, small figures and big figure are stacked up from
 * the bottom. The upward stack needs a block's height before its place is known, so the helpers
 * for the figures return their height and accept a null painter, which only measures.
 * paintTaskFlexCard lays down the backdrop and the mark first, then draws both groups over them.
 */
#include "widgets/share/TaskFlexCard.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "models/share/TaskFlexFigures.h"
#include "widgets/share/CardBackdrop.h"
#include "widgets/share/CardExport.h"
#include "widgets/share/CardMark.h"
#include "widgets/share/CardText.h"

namespace nolvex {

namespace {

constexpr double kFlexMarginX = 48;
constexpr double kFlexMarginTop = 40;
constexpr double kFlexMarginBottom = 52;
constexpr double kFlexMarkAlignment = -0.02;
constexpr double kFlexHeaderGap = 20;
constexpr double kFlexIconSize = 20;
constexpr double kFlexIconGap = 8;
constexpr double kFlexHeroGap = 18;
constexpr double kFlexStatsGap = 20;
constexpr double kFlexUnitGap = 5;
constexpr double kFlexUnitRaise = 9;
constexpr double kFlexStarSide = 28;
constexpr double kFlexStarGap = 4;
constexpr double kFlexStarStroke = 2;
constexpr double kFlexStatColumnGap = 20;
constexpr double kFlexStatValueGap = 2;

CardTextStyle flexStyle(double size, int weight, double opacity = 1, double spacing = 0) {
  CardTextStyle style;
  style.size = size;
  style.weight = weight;
  style.opacity = opacity;
  style.letterSpacing = spacing;
  return style;
}

const CardTextStyle kFlexHeaderStyle = flexStyle(13, QFont::Bold, 1, 1.4);
const CardTextStyle kFlexDateStyle = flexStyle(11, QFont::Medium, 0.75);
// Built in a lambda so the line height can be set while the style stays const; 0.95 at size 56
// gives a line of about 53 units.
const CardTextStyle kFlexNumberStyle = [] {
  CardTextStyle style = flexStyle(56, QFont::ExtraBold, 1, -1.2);
  style.lineHeight = 0.95;
  return style;
}();
const CardTextStyle kFlexUnitStyle = flexStyle(15, QFont::Bold, 0.9);
const CardTextStyle kFlexCaptionStyle = flexStyle(13, QFont::Medium, 0.8);
const CardTextStyle kFlexStatValueStyle = flexStyle(15, QFont::Bold);
const CardTextStyle kFlexStatCaptionStyle = flexStyle(10, QFont::Medium, 0.75);

CardTextStyle flexTitleStyle() {
  CardTextStyle style = flexStyle(20, QFont::Bold);
  style.lineHeight = 1.15;
  style.maxLines = 2;
  return style;
}

// Ten points alternate between the outer and the inner radius. A box 24 wide gives radii of 12 and
// 5.4; the height is not used for them, so the box should be square.
QPainterPath flexStarPath(QRectF box) {
  QPainterPath star;
  const QPointF centre = box.center();
  const double outer = box.width() / 2;
  const double inner = outer * 0.45;
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? outer : inner;
    // Painter y grows downwards, so minus a quarter turn points straight up and the points then
    // run clockwise in steps of 36 degrees: i = 1 lies at -54 degrees.
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF point(centre.x() + radius * std::cos(angle),
                        centre.y() + radius * std::sin(angle));
    if (i == 0) {
      star.moveTo(point);
    } else {
      star.lineTo(point);
    }
  }
  star.closeSubpath();
  return star;
}

// The big figure's height, painted when `paint` is set, with its bottom at `bottom`.
double paintFlexHero(QPainter* painter, const TaskFlexHero& hero, double left, double bottom,
                     double width, bool lifted) {
  if (hero.kind == TaskFlexHeroKind::rating) {
    // Five stars and four gaps make 5 * 28 + 4 * 4 = 156 units. A width of 117 gives a factor of
    // 0.75 and a row 21 high; a wider space does not enlarge the stars.
    const double rowWidth = 5 * kFlexStarSide + 4 * kFlexStarGap;
    const double factor = std::min(1.0, width / rowWidth);
    const double height = kFlexStarSide * factor;
    if (!painter) return height;
    painter->save();
    painter->translate(left, bottom - height);
    painter->scale(factor, factor);
    painter->setRenderHint(QPainter::Antialiasing);
    for (int i = 1; i <= 5; ++i) {
      const QRectF box((i - 1) * (kFlexStarSide + kFlexStarGap), 0, kFlexStarSide, kFlexStarSide);
      // The inset leaves room for the outline, which is centred on the path. Filled stars use the
      // same inset, so both kinds line up.
      const QPainterPath star =
          flexStarPath(box.adjusted(kFlexStarStroke, kFlexStarStroke, -kFlexStarStroke,
                                    -kFlexStarStroke));
      if (i <= hero.stars) {
        painter->fillPath(star, Qt::white);
      } else {
        painter->strokePath(star, QPen(Qt::white, kFlexStarStroke));
      }
    }
    painter->restore();
    return height;
  }
  // The huge limit keeps the card's width from constraining the text; the row is fitted by scaling
  // below instead.
  const CardText number(hero.number, kFlexNumberStyle, 1.0e6);
  const CardText unit(hero.unit, kFlexUnitStyle, 1.0e6);
  const double rowWidth = number.naturalWidth() + kFlexUnitGap + unit.naturalWidth();
  // Number, gap and unit shrink as one: a row of 330 in a width of 264 gives 0.8.
  const double factor = rowWidth > width ? width / rowWidth : 1.0;
  const double rowHeight = number.size().height() * factor;
  double captionHeight = 0;
  std::optional<CardText> caption;
  if (!hero.caption.isEmpty()) {
    caption.emplace(hero.caption, kFlexCaptionStyle, width);
    captionHeight = caption->size().height();
  }
  const double height = rowHeight + captionHeight;
  if (!painter) return height;
  const double rowTop = bottom - height;
  painter->save();
  // Moved before scaling, so left and rowTop stay in card units and only what is drawn from here
  // on shrinks.
  painter->translate(left, rowTop);
  painter->scale(factor, factor);
  number.paint(*painter, QPointF(0, 0), number.naturalWidth(), Qt::AlignLeft,
               lifted ? std::optional<CardShadow>(kCardLiftShadow) : std::nullopt);
  // The unit's bottom edge sits 9 units above the number's; these are unscaled sizes, as the
  // painter already applies the factor.
  unit.paint(*painter,
             QPointF(number.naturalWidth() + kFlexUnitGap,
                     number.size().height() - kFlexUnitRaise - unit.size().height()),
             unit.naturalWidth(), Qt::AlignLeft);
  painter->restore();
  // Painted after the restore, so the caption keeps its size and the full width even when the row
  // above it shrinks.
  if (caption) caption->paint(*painter, QPointF(left, rowTop + rowHeight), width, Qt::AlignLeft);
  return height;
}

// The small figures' height, painted when `painter` is set, with their top at `top`.
double paintFlexStats(QPainter* painter, const std::vector<TaskFlexStat>& stats, double left,
                      double top, double width) {
  // Also keeps a zero count out of the division below.
  if (stats.empty()) return 0;
  // Figures past the third are left out. In a width of 264, three figures get columns of 88 with
  // 68 for the text, and a single one gets 264 with 244.
  const int count = static_cast<int>(std::min<std::size_t>(stats.size(), 3));
  const double column = width / count;
  const double inner = std::max(0.0, column - kFlexStatColumnGap);
  double height = 0;
  for (int i = 0; i < count; ++i) {
    const CardText value(stats[i].value, kFlexStatValueStyle, inner);
    double columnHeight = value.size().height();
    if (painter) value.paint(*painter, QPointF(left + i * column, top), inner, Qt::AlignLeft);
    if (!stats[i].caption.isEmpty()) {
      const CardText caption(stats[i].caption, kFlexStatCaptionStyle, inner);
      if (painter) {
        caption.paint(*painter, QPointF(left + i * column, top + columnHeight + kFlexStatValueGap),
                      inner, Qt::AlignLeft);
      }
      columnHeight += kFlexStatValueGap + caption.size().height();
    }
    // The tallest column decides, so a figure without a caption does not cut the space of its
    // neighbours.
    height = std::max(height, columnHeight);
  }
  return height;
}

void paintFlexTopGroup(QPainter& painter, const TaskFlexFigures& figures, const QRectF& content) {
  const CardText header(QStringLiteral("COMPLETED"), kFlexHeaderStyle, content.width());
  header.paint(painter, content.topLeft(), content.width(), Qt::AlignLeft);
  if (!figures.date.isEmpty()) {
    // Laid out within half the width but aligned right across all of it, so it ends at the right
    // margin, centred on the header's height.
    const CardText date(figures.date, kFlexDateStyle, content.width() / 2);
    date.paint(painter,
               QPointF(content.left(),
                       content.top() + (header.size().height() - date.size().height()) / 2),
               content.width(), Qt::AlignRight);
  }
  const double titleTop = content.top() + header.size().height() + kFlexHeaderGap;
  double titleLeft = content.left();
  const CardTextStyle titleStyle = flexTitleStyle();
  if (!figures.icon.isEmpty()) {
    CardTextStyle iconStyle = flexStyle(kFlexIconSize, QFont::Normal);
    // The line height is a multiple of the font size, so this gives the icon the same line as the
    // title: 1.15 * 20 / 20 = 1.15. It keeps them level if either size changes.
    iconStyle.lineHeight = titleStyle.lineHeight * titleStyle.size / kFlexIconSize;
    const CardText icon(figures.icon, iconStyle, 1.0e6);
    icon.paint(painter, QPointF(titleLeft, titleTop), icon.naturalWidth(), Qt::AlignLeft);
    titleLeft += icon.naturalWidth() + kFlexIconGap;
  }
  // Only the room beside the icon, so a second title line starts under the first and not under the
  // icon.
  const double titleWidth = content.right() - titleLeft;
  const CardText title(figures.title, titleStyle, titleWidth);
  title.paint(painter, QPointF(titleLeft, titleTop), titleWidth, Qt::AlignLeft);
}

void paintFlexBottomGroup(QPainter& painter, const TaskFlexFigures& figures, const CardLook& look,
                          const QRectF& content) {
  CardSignatureSource& source = look.signatureSource();
  const double signatureHeight = cardSignatureHeight(look.scope, source);
  // The measuring pass: the top does not affect the height, so 0 will do.
  const double statsHeight =
      paintFlexStats(nullptr, figures.stats, content.left(), 0, content.width());
  const bool lifted = cardBackgroundLifts(look.background);
  const double signatureTop = content.bottom() - signatureHeight;
  // With no figures the height is 0 but both gaps remain, so the big figure ends 20 + 18 = 38
  // units above the signature.
  const double statsTop = signatureTop - kFlexStatsGap - statsHeight;
  const double heroBottom = statsTop - kFlexHeroGap;
  paintFlexHero(&painter, figures.hero, content.left(), heroBottom, content.width(), lifted);
  paintFlexStats(&painter, figures.stats, content.left(), statsTop, content.width());
  paintCardSignature(painter, QPointF(content.left(), signatureTop), content.width(), look.scope,
                     source);
}

}  // namespace

void paintTaskFlexCard(QPainter& painter, const TaskFlexFigures& figures, const CardLook& look) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF card(QPointF(0, 0), kCardSize);
  // Intersecting keeps a narrower clip set by the caller; the save and restore around the painting
  // give the caller's clip and hints back.
  painter.setClipRect(card, Qt::IntersectClip);
  paintCardBackdrop(painter, kCardSize, look.background, look.accent, look.accent2);
  paintCardMarkIn(painter, card, kCardMarkPosterSize, kFlexMarkAlignment);
  // Leaves 360 - 96 = 264 by 640 - 92 = 548 units for the two groups.
  const QRectF content = card.adjusted(kFlexMarginX, kFlexMarginTop, -kFlexMarginX,
                                       -kFlexMarginBottom);
  paintFlexTopGroup(painter, figures, content);
  paintFlexBottomGroup(painter, figures, look, content);
  painter.restore();
}

}  // namespace nolvex
