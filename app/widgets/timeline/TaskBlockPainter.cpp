#include "widgets/timeline/TaskBlockPainter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>

#include "theme/AppTheme.h"
#include "theme/ColorMath.h"
#include "widgets/timeline/BlockStyleAccents.h"
#include "widgets/timeline/IconGlyph.h"

namespace nolvex {
namespace {

constexpr double kNarrowWidth = 18;
constexpr double kContentWidth = 22;
constexpr double kTitleWidth = 34;
constexpr double kDetailWidth = 90;
constexpr double kHandleWidth = 36;
constexpr QRgb kHabitBorder = 0xFFD9A441;
constexpr QRgb kOverrunMid = 0xFFFF3D00;

double cornerRadius(BlockVisualStyle style, bool narrow, double height) {
  if (narrow) return 5;
  switch (style) {
    case BlockVisualStyle::frostedGlass:
      return 12;
    case BlockVisualStyle::kawaiiCandy:
      return std::clamp(height / 2, 8.0, 18.0);
    case BlockVisualStyle::cozyPaper:
      return 4;
    case BlockVisualStyle::retroArcade:
      return 2;
    case BlockVisualStyle::brushedMetal:
      return 5;
    case BlockVisualStyle::classic:
    case BlockVisualStyle::neonCyber:
      break;
  }
  return 9;
}

QPainterPath blockShape(QSizeF size, double radius, bool bevelled) {
  QPainterPath path;
  const double w = size.width();
  const double h = size.height();
  if (bevelled) {
    const double r = std::min({radius, w / 2, h / 2});
    path.moveTo(0, 0);
    path.lineTo(w - r, 0);
    path.lineTo(w, r);
    path.lineTo(w, h);
    path.lineTo(r, h);
    path.lineTo(0, h - r);
    path.closeSubpath();
    return path;
  }
  path.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
  return path;
}

void paintSealed(QPainter& p, QSizeF size, const TarpinColors& c) {
  QPainterPath shape;
  shape.addRoundedRect(QRectF(QPointF(0, 0), size), 8, 8);
  p.fillPath(shape, withAlphaF(c.textMuted, 0.3));
  p.strokePath(shape, QPen(withAlphaF(c.border, 0.6), 1));
  const double icon = size.height() > 30 ? 15 : 11;
  drawIconGlyph(p, QStringLiteral("lock"),
                QPointF((size.width() - icon) / 2, (size.height() - icon) / 2), icon,
                withAlphaF(c.textSecondary, 0.85));
}

void paintShadows(QPainter& p, const QPainterPath& shape, const std::vector<BlockShadow>& shadows) {
  // A soft edge in two unsmoothed steps stands in for a Gaussian blur: a blur, or smoothing a
  // translucent fill, would cost more than the rest of the block.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const BlockShadow& s : shadows) {
    const QColor color = QColor::fromRgba(s.color);
    QColor halo = color;
    halo.setAlphaF(color.alphaF() * 0.45f);
    const QPainterPath moved = shape.translated(s.offset);
    if (s.blur > 0) {
      const double grow = s.blur * 0.35;
      QPainterPath wide;
      wide.addRoundedRect(moved.boundingRect().adjusted(-grow, -grow, grow, grow), grow + 6,
                          grow + 6);
      p.fillPath(wide, halo);
    }
    p.fillPath(moved, halo);
  }
  p.restore();
}

struct Content {
  const BlockFace& face;
  QSizeF size;
  QRgb ink;
  double borderWidth;
  double left;
};

void paintContent(QPainter& p, const Content& c, TextStamps& stamps) {
  const double w = c.size.width();
  const double h = c.size.height();
  const double titleSize = h > 46 ? 12.5 : 11;
  const double avail = h - 2 * c.borderWidth - 9;
  const double titleLine = w > kTitleWidth ? 1.15 * titleSize : 0;
  const double stepLine = 1.25 * 11;
  const double rangeLine = 1.15 * 10 + 1.5;
  const bool showStep =
      c.face.nextStep && w > kDetailWidth && h > 42 && titleLine + stepLine <= avail;
  const bool showRange = w > kDetailWidth && h > (showStep ? 58 : 34) &&
                         titleLine + (showStep ? stepLine : 0) + rangeLine <= avail;
  const double maxWidth = w - c.left - 8;
  double y = 4;
  p.setPen(QColor::fromRgba(c.ink));
  if (w > kTitleWidth) {
    double x = c.left;
    QFont iconFont;
    iconFont.setPixelSize(static_cast<int>(titleSize));
    if (c.face.icon && !c.face.icon->isEmpty()) {
      const QStaticText& icon = stamps.stamp(*c.face.icon, iconFont, maxWidth);
      p.setFont(iconFont);
      p.drawStaticText(QPointF(x, y), icon);
      x += icon.size().width() + 4;
    }
    if (!(c.face.title.isEmpty() && c.face.icon && !c.face.icon->isEmpty())) {
      QFont font(AppTheme::displayFamily());
      font.setPixelSize(static_cast<int>(titleSize));
      font.setWeight(QFont::DemiBold);
      font.setLetterSpacing(QFont::AbsoluteSpacing, -0.1);
      const QString title = c.face.title.isEmpty() ? QStringLiteral("Untitled") : c.face.title;
      p.setFont(font);
      p.drawStaticText(QPointF(x, y), stamps.stamp(title, font, c.left + maxWidth - x));
    }
    y += titleLine;
  }
  QFont small;
  small.setWeight(QFont::Medium);
  if (showStep) {
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(withAlphaF(c.ink, 0.88));
    p.drawStaticText(QPointF(c.left, y),
                     stamps.stamp(QStringLiteral("→ ") + *c.face.nextStep, small, maxWidth));
    y += stepLine;
  }
  if (showRange) {
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(withAlphaF(c.ink, 0.72));
    p.drawStaticText(QPointF(c.left, y + 1.5), stamps.stamp(c.face.rangeLabel, small, maxWidth));
  }
}

void paintOverrun(QPainter& p, QSizeF size, double from, QRgb priority, QRgb focus, double v) {
  const QRectF area(from, 0, size.width() - from, size.height());
  if (area.width() <= 0) return;
  QLinearGradient gradient(area.topLeft(), area.bottomRight());
  gradient.setColorAt(0, withAlphaF(priority, 0.36 + 0.22 * v));
  gradient.setColorAt(0.5, withAlphaF(kOverrunMid, 0.16 + 0.18 * v));
  gradient.setColorAt(1, withAlphaF(priority, 0.40 + 0.24 * v));
  p.fillRect(area, gradient);
  p.fillRect(QRectF(from, 0, 1.5, size.height()), withAlphaF(focus, 0.55 + 0.35 * v));
}

void paintHandles(QPainter& p, QSizeF size, QRgb ink) {
  if (size.width() < kHandleWidth) return;
  const double h = std::clamp(size.height() - 12, 12.0, 28.0);
  const double top = (size.height() - h) / 2;
  p.setPen(Qt::NoPen);
  p.setBrush(withAlphaF(ink, 0.85));
  p.drawRoundedRect(QRectF(4, top, 4, h), 3, 3);
  p.drawRoundedRect(QRectF(size.width() - 8, top, 4, h), 3, 3);
}

void paintBadges(QPainter& p, QSizeF size, const BlockFace& face, const BlockViewState& view,
                 QRgb ink, bool rail) {
  const double w = size.width();
  const double h = size.height();
  const double left = rail ? 7 : 3;
  if (face.highFocus)
    drawIconGlyph(p, QStringLiteral("bolt"), QPointF(w - 5 - 12, 4), 12, withAlphaF(ink, 0.88));
  if (face.priorityColor) {
    p.setBrush(QColor::fromRgba(*face.priorityColor));
    p.setPen(QPen(withAlphaF(ink, 0.65), 0.9));
    p.drawEllipse(QRectF(left, 4, 6.5, 6.5));
  }
  if (view.pastDue && w > 14) {
    drawIconGlyph(p, QStringLiteral("event_busy"), QPointF(left, h - 4 - 11), 11,
                  withAlphaF(ink, 0.88));
  }
  if (face.grouped && w > 28)
    drawIconGlyph(p, QStringLiteral("link"), QPointF(w - 16 - 11, h - 4 - 11), 11,
                  withAlphaF(ink, 0.78));
  if (view.hasBoard && w > 14) {
    if (w > 34) {
      drawIconGlyph(p, QStringLiteral("dashboard_customize"), QPointF(w - 5 - 11, h - 4 - 11), 11,
                    withAlphaF(ink, 0.78));
    } else {
      p.setPen(Qt::NoPen);
      p.setBrush(withAlphaF(ink, 0.85));
      p.drawEllipse(QRectF(w - 5 - 5, h - 4 - 5, 5, 5));
    }
  }
}

void paintCheckpoints(QPainter& p, QSizeF size, const BlockFace& face, QRgb ink) {
  for (const BlockCheckpoint& tick : face.checkpoints) {
    const double x = std::clamp(tick.fraction * size.width(), 0.0, size.width() - 2);
    p.fillRect(QRectF(x, 0, 2, size.height()), withAlphaF(ink, tick.done ? 0.78 : 0.26));
  }
}

}  // namespace

void paintTaskBlock(QPainter& painter, const QRectF& rect, const BlockFace& face,
                    const BlockViewState& view, const BlockPaintContext& context) {
  const TarpinColors& colors = *context.colors;
  const ThemePack& pack = *context.pack;
  const QSizeF size = rect.size();
  const double w = size.width();
  painter.save();
  painter.translate(rect.topLeft());
  if (view.sealed) {
    paintSealed(painter, size, colors);
    painter.restore();
    return;
  }
  painter.setOpacity(painter.opacity() * face.opacity * (view.dimmed ? 0.55 : 1.0));

  const bool narrow = w < kNarrowWidth;
  const bool rail = pack.blockStyle == BlockVisualStyle::brushedMetal && !narrow;
  const BlockLook look{face.color, face.tone, &colors, &pack, narrow};
  const QRgb hue = resolveAccentHue(look);
  const BlockPalette palette = computePalette(look, hue);
  const bool light = !colors.isDark();

  const double radius = cornerRadius(pack.blockStyle, narrow, size.height());
  QRgb border = palette.outline;
  double borderWidth = 1;
  if (view.selected) {
    border = light ? colors.accent : colors.focus;
    borderWidth = 1.8;
  } else if (face.habit) {
    border = kHabitBorder;
    borderWidth = 1.5;
  }
  const double drawnBorder =
      !view.selected && pack.blockStyle == BlockVisualStyle::retroArcade ? 2 : borderWidth;
  const bool bevelled = pack.blockStyle == BlockVisualStyle::neonCyber && !narrow;
  const QPainterPath shape = blockShape(size, radius, bevelled);

  if (view.selected) {
    paintShadows(painter, shape, {{atAlpha(hue, light ? 0.28 : 0.38), {0, 0}, 10}});
  } else {
    paintShadows(painter, shape, palette.shadows);
  }
  QLinearGradient fill(0, 0, 0, size.height());
  fill.setColorAt(0, QColor::fromRgba(palette.top));
  fill.setColorAt(1, QColor::fromRgba(palette.bottom));
  painter.fillPath(shape, fill);

  painter.save();
  painter.setClipPath(shape, Qt::IntersectClip);
  if (!narrow) {
    const QPixmap& texture = context.textures->tile(
        textureForBlock(face.id, pack.blockTextures), pack.blockTextureTint.value_or(palette.ink),
        std::clamp(0.95 * pack.blockTextureAlpha, 0.08, 0.24), size.height());
    painter.drawTiledPixmap(QRectF(QPointF(0, 0), size), texture);
  }
  paintStyleAccents(
      painter, {size, pack.blockStyle, hue, &palette, face.tone == BlockTone::live, light, rail});
  if (w >= kContentWidth) {
    const double left = rail                                                           ? 10
                        : pack.blockStyle == BlockVisualStyle::frostedGlass && w >= 40 ? 19
                                                                                       : 8;
    paintContent(painter, {face, size, palette.ink, borderWidth, left}, *context.stamps);
  }
  if (face.cancelled) {
    painter.setPen(QPen(withAlphaF(palette.ink, 0.45), 1.4));
    painter.drawLine(QPointF(6, size.height() / 2), QPointF(w - 6, size.height() / 2));
  }
  if (face.showsProgress && face.progress > 0) {
    painter.fillRect(QRectF(0, size.height() - 2.5, std::clamp(face.progress, 0.0, 1.0) * w, 2.5),
                     withAlphaF(palette.strip, 0.9));
  }
  if (view.overrunX) {
    paintOverrun(painter, size, *view.overrunX, face.priorityColor.value_or(colors.danger),
                 colors.focus, view.overrunPulse);
  }
  if (view.selected) paintHandles(painter, size, palette.ink);
  paintBadges(painter, size, face, view, palette.ink, rail);
  if (w >= kContentWidth) paintCheckpoints(painter, size, face, palette.ink);
  painter.restore();

  painter.strokePath(shape, QPen(QColor::fromRgba(border), drawnBorder));
  painter.restore();
}

}  // namespace nolvex
