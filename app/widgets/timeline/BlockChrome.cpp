#include "widgets/timeline/BlockChrome.h"

#include <QLinearGradient>
#include <algorithm>
#include <cmath>

#include "widgets/timeline/BlockPalettes.h"
#include "widgets/timeline/BlockStyleAccents.h"

namespace nolvex {
namespace {

constexpr double kNarrowWidth = 18;
constexpr QRgb kHabitBorder = 0xFFD9A441;
// Room a smoothed edge may take beyond the geometry of what is painted.
constexpr double kEdgeSpare = 1.5;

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

// The corner radius as the rounded box draws it: never more than half a side.
double drawnRadius(const BlockChrome& c) {
  return std::min({c.radius, c.size.width() / 2, c.size.height() / 2});
}

// A box with round corners, each corner's arc placed from its own corner of the box: unlike
// QPainterPath::addRoundedRect, which goes through a radius relative to the size, the corners
// come out the same at any width, so a part of a block cut from a longer one matches exactly.
QPainterPath roundedBox(const QRectF& box, double radius) {
  QPainterPath path;
  const double r = std::min({radius, box.width() / 2, box.height() / 2});
  if (r <= 0) {
    path.addRect(box);
    return path;
  }
  const double d = 2 * r;
  const double x = box.left();
  const double y = box.top();
  const double right = box.right();
  const double bottom = box.bottom();
  path.moveTo(right, y + r);
  path.arcTo(QRectF(right - d, y, d, d), 0, 90);
  path.arcTo(QRectF(x, y, d, d), 90, 90);
  path.arcTo(QRectF(x, bottom - d, d, d), 180, 90);
  path.arcTo(QRectF(right - d, bottom - d, d, d), 270, 90);
  path.closeSubpath();
  return path;
}

bool holdsPoint(const BlockChrome& c, QPointF p) {
  const double w = c.size.width();
  const double h = c.size.height();
  if (p.x() < 0 || p.y() < 0 || p.x() > w || p.y() > h) return false;
  const double r = drawnRadius(c);
  if (c.bevelled) {
    // Top-right and bottom-left corners are cut by a line at 45 degrees.
    if (p.x() - (w - r) > p.y()) return false;
    if (r - p.x() > h - p.y()) return false;
    return true;
  }
  const double dx = std::max(std::abs(p.x() - w / 2) - (w / 2 - r), 0.0);
  const double dy = std::max(std::abs(p.y() - h / 2) - (h / 2 - r), 0.0);
  return dx * dx + dy * dy <= r * r;
}

void paintShadows(QPainter& p, const QPainterPath& shape, const BlockShadows& shadows) {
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
      p.fillPath(roundedBox(moved.boundingRect().adjusted(-grow, -grow, grow, grow), grow + 6),
                 halo);
    }
    p.fillPath(moved, halo);
  }
  p.restore();
}

}  // namespace

BlockChrome blockChromeOf(QSizeF size, const BlockFace& face, bool selected, bool dimmed,
                          const TarpinColors& colors, const ThemePack& pack,
                          BlockPalettes* palettes) {
  BlockChrome c;
  c.size = size;
  c.style = pack.blockStyle;
  c.narrow = size.width() < kNarrowWidth;
  c.rail = pack.blockStyle == BlockVisualStyle::brushedMetal && !c.narrow;
  c.light = !colors.isDark();
  c.live = face.tone == BlockTone::live;
  const BlockLook look{face.color, face.tone, &colors, &pack, c.narrow};
  if (palettes) {
    const auto& [hue, palette] = palettes->of(look);
    c.hue = hue;
    c.palette = palette;
  } else {
    c.hue = resolveAccentHue(look);
    c.palette = computePalette(look, c.hue);
  }
  c.radius = cornerRadius(pack.blockStyle, c.narrow, size.height());
  c.bevelled = pack.blockStyle == BlockVisualStyle::neonCyber && !c.narrow;
  c.border = c.palette.outline;
  c.borderWidth = 1;
  if (selected) {
    c.border = c.light ? colors.accent : colors.focus;
    c.borderWidth = 1.8;
  } else if (face.habit) {
    c.border = kHabitBorder;
    c.borderWidth = 1.5;
  }
  c.drawnBorder = !selected && pack.blockStyle == BlockVisualStyle::retroArcade ? 2 : c.borderWidth;
  c.shadows = selected ? BlockShadows{{atAlpha(c.hue, c.light ? 0.28 : 0.38), {0, 0}, 10}}
                       : c.palette.shadows;
  if (!c.narrow) {
    c.texture = BlockTexture{textureForBlock(face.id, pack.blockTextures),
                             pack.blockTextureTint.value_or(c.palette.ink),
                             std::clamp(0.95 * pack.blockTextureAlpha, 0.08, 0.24)};
  }
  c.opacity = face.opacity * (dimmed ? 0.55 : 1.0);
  return c;
}

QPainterPath blockShapeOf(const BlockChrome& c) {
  QPainterPath path;
  const double w = c.size.width();
  const double h = c.size.height();
  if (c.bevelled) {
    const double r = drawnRadius(c);
    path.moveTo(0, 0);
    path.lineTo(w - r, 0);
    path.lineTo(w, r);
    path.lineTo(w, h);
    path.lineTo(r, h);
    path.lineTo(0, h - r);
    path.closeSubpath();
    return path;
  }
  return roundedBox(QRectF(QPointF(0, 0), c.size), c.radius);
}

bool shapeHolds(const BlockChrome& chrome, const QRectF& rect) {
  // The shape is convex: it holds a box when it holds the box's corners.
  const QRectF spared = rect.adjusted(-kEdgeSpare, -kEdgeSpare, kEdgeSpare, kEdgeSpare);
  return holdsPoint(chrome, spared.topLeft()) && holdsPoint(chrome, spared.topRight()) &&
         holdsPoint(chrome, spared.bottomLeft()) && holdsPoint(chrome, spared.bottomRight());
}

void paintBlockBody(QPainter& painter, const BlockChrome& c, TextureTiles& textures) {
  painter.save();
  painter.setOpacity(painter.opacity() * c.opacity);
  const QPainterPath shape = blockShapeOf(c);
  paintShadows(painter, shape, c.shadows);
  QLinearGradient fill(0, 0, 0, c.size.height());
  fill.setColorAt(0, QColor::fromRgba(c.palette.top));
  fill.setColorAt(1, QColor::fromRgba(c.palette.bottom));
  painter.fillPath(shape, fill);
  painter.setClipPath(shape, Qt::IntersectClip);
  if (c.texture) {
    const QPixmap& tile =
        textures.tile(c.texture->kind, c.texture->tint, c.texture->strength, c.size.height());
    painter.drawTiledPixmap(QRectF(QPointF(0, 0), c.size), tile);
  }
  paintStyleAccents(painter, {c.size, c.style, c.hue, &c.palette, c.live, c.light, c.rail});
  painter.restore();
}

void paintBlockBorder(QPainter& painter, const BlockChrome& c) {
  painter.save();
  painter.setOpacity(painter.opacity() * c.opacity);
  painter.strokePath(blockShapeOf(c), QPen(QColor::fromRgba(c.border), c.drawnBorder));
  painter.restore();
}

}  // namespace nolvex
