#pragma once
// The parts of a task block that stay put from frame to frame (shadows, gradient, texture, style
// accents and border), worked out once per block and painted from the block's origin.

#include <QPainter>
#include <QPainterPath>
#include <QSizeF>
#include <optional>

#include "theme/BlockTextureKind.h"
#include "theme/TarpinColors.h"
#include "theme/ThemePack.h"
#include "widgets/timeline/BlockFace.h"
#include "widgets/timeline/BlockPalette.h"
#include "widgets/timeline/TextureTiles.h"

namespace nolvex {

struct BlockTexture {
  BlockTextureKind kind;
  QRgb tint;
  double strength;

  bool operator==(const BlockTexture&) const = default;
};

struct BlockChrome {
  QSizeF size;
  BlockVisualStyle style;
  QRgb hue;
  BlockPalette palette;
  bool narrow;
  bool rail;  // brushed metal at least 18 px wide
  bool light;
  bool live;
  bool bevelled;
  double radius;
  QRgb border;
  double borderWidth;  // as the content's room counts it
  double drawnBorder;  // as stroked (the arcade style draws a wider one)
  BlockShadows shadows;
  std::optional<BlockTexture> texture;  // none when narrow
  double opacity;                       // the whole block's, by state and dimming

  bool operator==(const BlockChrome&) const = default;
};

class BlockPalettes;

// With `palettes` the block's palette is taken from those kept there.
BlockChrome blockChromeOf(QSizeF size, const BlockFace& face, bool selected, bool dimmed,
                          const TarpinColors& colors, const ThemePack& pack,
                          BlockPalettes* palettes = nullptr);

QPainterPath blockShapeOf(const BlockChrome& chrome);
// Whether a rectangle of the block's coordinates lies wholly inside its shape, with a pixel to
// spare for smoothed edges; painting there needs no clip.
bool shapeHolds(const BlockChrome& chrome, const QRectF& rect);

// Shadows, gradient, texture and style accents, at the chrome's opacity.
void paintBlockBody(QPainter& painter, const BlockChrome& chrome, TextureTiles& textures);
// The outline, at the chrome's opacity.
void paintBlockBorder(QPainter& painter, const BlockChrome& chrome);

}  // namespace nolvex
