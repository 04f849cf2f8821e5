#include "widgets/timeline/TaskBlockPainter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

#include "theme/AppTheme.h"
#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/timeline/BlockChrome.h"

namespace nolvex {
namespace {

constexpr double kContentWidth = 22;
constexpr double kTitleWidth = 34;
constexpr double kDetailWidth = 90;
constexpr int kStepTextSize = 11;
constexpr int kRangeTextSize = 10;
constexpr double kHandleWidth = 36;
constexpr QRgb kOverrunMid = 0xFFFF3D00;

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

struct Content {
  const BlockFace& face;
  QSizeF size;
  QRgb ink;
  double borderWidth;
  double left;
};

// Whether what lies in that rectangle of the painter's coordinates is hidden by blocks drawn
// later.
bool hiddenAt(const QPainter& p, const CoverPatch* hidden, const QRectF& rect) {
  return hidden && !hidden->empty() &&
         hidden->hides(p.deviceTransform().mapRect(rect).toAlignedRect());
}

// Which text lines a block shows, and where they lie.
struct Lines {
  double titleSize;
  double titleLine;  // 0 without a title
  double stepLine;
  bool showStep;
  bool showRange;
  double maxWidth;
  QRectF area;  // where their glyphs may leave ink
};

Lines linesOf(const Content& c) {
  const double w = c.size.width();
  const double h = c.size.height();
  Lines l;
  l.titleSize = h > 46 ? 12.5 : 11;
  const double avail = h - 2 * c.borderWidth - 9;
  // The lines are as tall as their text is drawn, lifted or not.
  l.titleLine = w > kTitleWidth ? 1.15 * liftedTextPixels(l.titleSize) : 0;
  l.stepLine = 1.25 * liftedTextPixels(kStepTextSize);
  const double rangeLine = 1.15 * liftedTextPixels(kRangeTextSize) + 1.5;
  l.showStep = c.face.nextStep && w > kDetailWidth && h > 42 && l.titleLine + l.stepLine <= avail;
  l.showRange = w > kDetailWidth && h > (l.showStep ? 58 : 34) &&
                l.titleLine + (l.showStep ? l.stepLine : 0) + rangeLine <= avail;
  l.maxWidth = w - c.left - 8;
  const double height =
      l.titleLine + (l.showStep ? l.stepLine : 0) + (l.showRange ? 1.5 + rangeLine : 0);
  // Glyphs stay below the line's top (a font's ascent holds its accents) and reach at most a
  // pixel left of their origin; to the right and below, the ellipsis and descenders get room.
  l.area = QRectF(c.left - 1, 4, l.maxWidth + 4, height + 6);
  return l;
}

// The title's font in the display family at that pixel size. Kept: a font made for every block
// of every frame costs about as much as drawing its title. A font holds only what was set on it
// and takes the rest from the default font when drawn, so a kept one draws as a new one.
const QFont& titleFontOf(int pixelSize) {
  struct Kept {
    QString family;
    int pixelSize;
    bool lifted;
    QFont font;
  };
  thread_local std::vector<Kept> kept;
  const QString& family = AppTheme::displayFamily();
  const bool lifted = smallTextLifted();
  for (const Kept& k : kept) {
    if (k.pixelSize == pixelSize && k.lifted == lifted && k.family == family) return k.font;
  }
  QFont font(family);
  setLiftedPixelSize(font, pixelSize);
  font.setWeight(QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, -0.1);
  if (kept.size() >= 8) kept.clear();
  kept.push_back({family, pixelSize, lifted, font});
  return kept.back().font;
}

void paintContent(QPainter& p, const Content& c, const Lines& l, TextStamps& stamps) {
  const double w = c.size.width();
  const double titleSize = l.titleSize;
  const double titleLine = l.titleLine;
  const double stepLine = l.stepLine;
  const bool showStep = l.showStep;
  const bool showRange = l.showRange;
  const double maxWidth = l.maxWidth;
  double y = 4;
  p.setPen(QColor::fromRgba(c.ink));
  if (w > kTitleWidth) {
    double x = c.left;
    if (c.face.icon && !c.face.icon->isEmpty()) {
      QFont iconFont;
      setLiftedPixelSize(iconFont, static_cast<int>(titleSize));
      const TextStamp& icon = stamps.stamp(*c.face.icon, iconFont, maxWidth);
      p.setFont(iconFont);
      icon.draw(p, QPointF(x, y));
      x += icon.width() + 4;
    }
    if (!(c.face.title.isEmpty() && c.face.icon && !c.face.icon->isEmpty())) {
      const QFont& font = titleFontOf(static_cast<int>(titleSize));
      const QString title = c.face.title.isEmpty() ? QStringLiteral("Untitled") : c.face.title;
      p.setFont(font);
      stamps.stamp(title, font, c.left + maxWidth - x).draw(p, QPointF(x, y));
    }
    y += titleLine;
  }
  if (!showStep && !showRange) return;
  QFont small;
  small.setWeight(QFont::Medium);
  if (showStep) {
    setLiftedPixelSize(small, kStepTextSize);
    p.setFont(small);
    p.setPen(withAlphaF(c.ink, 0.88));
    stamps.stamp(QStringLiteral("→ ") + *c.face.nextStep, small, maxWidth)
        .draw(p, QPointF(c.left, y));
    y += stepLine;
  }
  if (showRange) {
    setLiftedPixelSize(small, kRangeTextSize);
    p.setFont(small);
    p.setPen(withAlphaF(c.ink, 0.72));
    stamps.stamp(c.face.rangeLabel, small, maxWidth).draw(p, QPointF(c.left, y + 1.5));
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

enum class BadgeKind { highFocus, priority, pastDue, group, boardIcon, boardDot };

struct Badge {
  BadgeKind kind;
  QRectF box;
};

// The badges a block carries, where they sit; at most five, kept in place.
using Badges = QVarLengthArray<Badge, 5>;

Badges badgesOf(QSizeF size, const BlockFace& face, const BlockViewState& view, bool rail) {
  const double w = size.width();
  const double h = size.height();
  const double left = rail ? 7 : 3;
  Badges badges;
  if (face.highFocus) badges.push_back({BadgeKind::highFocus, QRectF(w - 5 - 12, 4, 12, 12)});
  if (face.priorityColor) badges.push_back({BadgeKind::priority, QRectF(left, 4, 6.5, 6.5)});
  if (view.pastDue && w > 14)
    badges.push_back({BadgeKind::pastDue, QRectF(left, h - 4 - 11, 11, 11)});
  if (face.grouped && w > 28)
    badges.push_back({BadgeKind::group, QRectF(w - 16 - 11, h - 4 - 11, 11, 11)});
  if (view.hasBoard && w > 34) {
    badges.push_back({BadgeKind::boardIcon, QRectF(w - 5 - 11, h - 4 - 11, 11, 11)});
  } else if (view.hasBoard && w > 14) {
    badges.push_back({BadgeKind::boardDot, QRectF(w - 5 - 5, h - 4 - 5, 5, 5)});
  }
  return badges;
}

void paintBadges(QPainter& p, const Badges& badges, const BlockFace& face, QRgb ink,
                 const CoverPatch* hidden) {
  for (const Badge& badge : badges) {
    if (hiddenAt(p, hidden, badge.box.adjusted(-2, -2, 2, 2))) continue;
    const QPointF at = badge.box.topLeft();
    const double size = badge.box.width();
    switch (badge.kind) {
      case BadgeKind::highFocus:
        drawIconGlyph(p, QStringLiteral("bolt"), at, size, withAlphaF(ink, 0.88));
        break;
      case BadgeKind::priority:
        p.setBrush(QColor::fromRgba(*face.priorityColor));
        p.setPen(QPen(withAlphaF(ink, 0.65), 0.9));
        p.drawEllipse(badge.box);
        break;
      case BadgeKind::pastDue:
        drawIconGlyph(p, QStringLiteral("event_busy"), at, size, withAlphaF(ink, 0.88));
        break;
      case BadgeKind::group:
        drawIconGlyph(p, QStringLiteral("link"), at, size, withAlphaF(ink, 0.78));
        break;
      case BadgeKind::boardIcon:
        drawIconGlyph(p, QStringLiteral("dashboard_customize"), at, size, withAlphaF(ink, 0.78));
        break;
      case BadgeKind::boardDot:
        p.setPen(Qt::NoPen);
        p.setBrush(withAlphaF(ink, 0.85));
        p.drawEllipse(badge.box);
        break;
    }
  }
}

void paintCheckpoints(QPainter& p, QSizeF size, const BlockFace& face, QRgb ink) {
  for (const BlockCheckpoint& tick : face.checkpoints) {
    const double x = std::clamp(tick.fraction * size.width(), 0.0, size.width() - 2);
    p.fillRect(QRectF(x, 0, 2, size.height()), withAlphaF(ink, tick.done ? 0.78 : 0.26));
  }
}

bool showsProgress(const BlockFace& face) {
  return face.showsProgress && face.progress > 0;
}

// Whether anything of the per-frame layers may reach past the block's shape, so that they must
// be clipped to it. The text column stays inside by its insets.
bool overlaysNeedClip(const BlockChrome& chrome, const BlockFace& face, const BlockViewState& view,
                      const Badges& badges) {
  if (showsProgress(face) || view.overrunX || view.selected) return true;
  const double w = chrome.size.width();
  const double middle = chrome.size.height() / 2;
  if (face.cancelled &&
      !shapeHolds(chrome,
                  QRectF(QPointF(6, middle - 0.7), QPointF(w - 6, middle + 0.7)).normalized()))
    return true;
  if (w >= kContentWidth && !face.checkpoints.empty()) return true;
  return !std::all_of(badges.begin(), badges.end(),
                      [&](const Badge& badge) { return shapeHolds(chrome, badge.box); });
}

// Title lines, strike, progress, overrun, handles, badges and ticks: what may change between
// frames of the same block.
void paintOverlays(QPainter& painter, const BlockChrome& chrome, const BlockFace& face,
                   const BlockViewState& view, const BlockPaintContext& context,
                   const CoverPatch* hidden) {
  const QSizeF size = chrome.size;
  const double w = size.width();
  const QRgb ink = chrome.palette.ink;
  const Badges badges = badgesOf(size, face, view, chrome.rail);
  const double left = chrome.rail                                                 ? 10
                      : chrome.style == BlockVisualStyle::frostedGlass && w >= 40 ? 19
                                                                                  : 8;
  const Content content{face, size, ink, chrome.borderWidth, left};
  const Lines lines = linesOf(content);
  const bool textShown = w >= kContentWidth &&
                         (lines.titleLine > 0 || lines.showStep || lines.showRange) &&
                         !hiddenAt(painter, hidden, lines.area);
  // A block whose text and badges lie under blocks drawn later, with nothing else on it, needs
  // no overlays at all.
  if (!textShown && !face.cancelled && !showsProgress(face) && !view.overrunX && !view.selected &&
      (w < kContentWidth || face.checkpoints.empty()) &&
      std::all_of(badges.begin(), badges.end(), [&](const Badge& badge) {
        return hiddenAt(painter, hidden, badge.box.adjusted(-2, -2, 2, 2));
      })) {
    return;
  }
  painter.save();
  painter.setOpacity(painter.opacity() * chrome.opacity);
  if (overlaysNeedClip(chrome, face, view, badges))
    painter.setClipPath(blockShapeOf(chrome), Qt::IntersectClip);
  if (textShown) paintContent(painter, content, lines, *context.stamps);
  if (face.cancelled) {
    painter.setPen(QPen(withAlphaF(ink, 0.45), 1.4));
    painter.drawLine(QPointF(6, size.height() / 2), QPointF(w - 6, size.height() / 2));
  }
  if (showsProgress(face)) {
    painter.fillRect(QRectF(0, size.height() - 2.5, std::clamp(face.progress, 0.0, 1.0) * w, 2.5),
                     withAlphaF(chrome.palette.strip, 0.9));
  }
  if (view.overrunX) {
    paintOverrun(painter, size, *view.overrunX, face.priorityColor.value_or(context.colors->danger),
                 context.colors->focus, view.overrunPulse);
  }
  if (view.selected) paintHandles(painter, size, ink);
  paintBadges(painter, badges, face, ink, hidden);
  if (w >= kContentWidth) paintCheckpoints(painter, size, face, ink);
  painter.restore();
}

// The rectangle with its edges on whole device pixels (when the painter only moves and scales);
// its size is a whole number of device pixels exactly, so that equal blocks give equal keys.
QRectF snappedToPixels(const QPainter& painter, const QRectF& rect) {
  const QTransform& toDevice = painter.deviceTransform();
  if (toDevice.type() > QTransform::TxScale) return rect;
  const QRectF device = toDevice.mapRect(rect);
  const double left = std::round(device.left());
  const double top = std::round(device.top());
  const double columns = std::max(std::round(device.right()) - left, 1.0);
  const double rows = std::max(std::round(device.bottom()) - top, 1.0);
  const QPointF origin = toDevice.inverted().map(QPointF(left, top));
  return {origin, QSizeF(columns / std::abs(toDevice.m11()), rows / std::abs(toDevice.m22()))};
}

}  // namespace

PreparedBlock prepareTaskBlock(const QPainter& painter, const QRectF& rect, const BlockFace& face,
                               const BlockViewState& view, const TarpinColors& colors,
                               const ThemePack& pack, BlockPalettes* palettes) {
  PreparedBlock block{snappedToPixels(painter, rect), std::nullopt};
  if (!view.sealed) {
    block.chrome =
        blockChromeOf(block.rect.size(), face, view.selected, view.dimmed, colors, pack, palettes);
  }
  return block;
}

OpaqueBands opaquePixelsOf(const QPainter& painter, const PreparedBlock& block) {
  const QTransform& toDevice = painter.deviceTransform();
  if (!block.chrome || toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 ||
      toDevice.m11() != toDevice.m22() || painter.opacity() < 1 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return {};
  }
  // The fill is opaque where the gradient's colours are and nothing fades the block; texture,
  // accents, outline and overlays are all drawn over it.
  const BlockChrome& c = *block.chrome;
  if (qAlpha(c.palette.top) < 255 || qAlpha(c.palette.bottom) < 255 || c.opacity < 1) return {};
  const QRect device = toDevice.mapRect(block.rect).toRect();
  return opaqueBandsOf(device, c.radius * toDevice.m11(), c.bevelled);
}

void paintTaskBlock(QPainter& painter, const QRectF& rect, const BlockFace& face,
                    const BlockViewState& view, const BlockPaintContext& context) {
  paintPreparedBlock(painter,
                     prepareTaskBlock(painter, rect, face, view, *context.colors, *context.pack),
                     face, view, context, nullptr);
}

void paintPreparedBlock(QPainter& painter, const PreparedBlock& block, const BlockFace& face,
                        const BlockViewState& view, const BlockPaintContext& context,
                        const CoverPatch* hidden) {
  if (!block.chrome) {
    painter.save();
    painter.translate(block.rect.topLeft());
    paintSealed(painter, block.rect.size(), *context.colors);
    painter.restore();
    return;
  }
  // Only the origin moves: each layer below keeps the rest of the painter's state as it found it,
  // and saving the whole state for each of thousands of blocks costs more than drawing many.
  const QTransform before = painter.transform();
  painter.translate(block.rect.topLeft());
  const BlockChrome& chrome = *block.chrome;
  BlockBodies* bodies = context.bodies;
  const auto kept = [&](BlockLayer layer) {
    return bodies && bodies->paint(painter, chrome, layer, *context.textures, hidden);
  };
  // Text and badges keep clear of a thin outline, so body and outline can be one image; what
  // needs clipping to the shape (strips, ticks, handles, the overrun) may reach the outline,
  // which is drawn over it.
  const bool oneImage =
      chrome.drawnBorder <= 1 &&
      !overlaysNeedClip(chrome, face, view, badgesOf(chrome.size, face, view, chrome.rail));
  if (oneImage) {
    if (!kept(BlockLayer::bodyWithBorder)) {
      paintBlockBody(painter, chrome, *context.textures);
      paintBlockBorder(painter, chrome);
    }
    paintOverlays(painter, chrome, face, view, context, hidden);
  } else {
    if (!kept(BlockLayer::body)) paintBlockBody(painter, chrome, *context.textures);
    paintOverlays(painter, chrome, face, view, context, hidden);
    if (!kept(BlockLayer::border)) paintBlockBorder(painter, chrome);
  }
  painter.setTransform(before);
}

}  // namespace nolvex
