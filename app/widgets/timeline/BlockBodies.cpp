#include "widgets/timeline/BlockBodies.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "widgets/timeline/OpaqueCover.h"

namespace nolvex {
namespace {

// The right end of a put-together block: room for everything drawn from the right edge (the
// dog-ear, the neon bracket, the ends of the shadows), and for the corners as wide as they are.
constexpr double kRightEndWidth = 16;

// Narrower blocks are kept whole: what is drawn from their left edge would reach into the right
// end, or (below 40 px) their accents differ from those of the wider block a part is cut from.
double minPutTogetherWidth(BlockVisualStyle style) {
  switch (style) {
    case BlockVisualStyle::classic:
      return 28;  // the left corners and the shadows' ends
    case BlockVisualStyle::cozyPaper:
      return 48;  // the paper tape reaches 31 px in
    case BlockVisualStyle::kawaiiCandy:
      return 170;  // the gloss grows with the width up to 70 px, which it reaches here
    case BlockVisualStyle::frostedGlass:
    case BlockVisualStyle::neonCyber:
    case BlockVisualStyle::retroArcade:
    case BlockVisualStyle::brushedMetal:
      break;
  }
  return 40;
}
// The long left parts are cut from images of these widths (device pixels), doubling.
constexpr int kFirstLongWidth = 256;

// Room around the block for its shadows and the outer half of its border, in logical pixels.
double marginOf(const BlockChrome& chrome) {
  double reach = chrome.drawnBorder;
  for (const BlockShadow& s : chrome.shadows) {
    reach = std::max(reach, std::max(std::abs(s.offset.x()), std::abs(s.offset.y())) +
                                0.35 * s.blur + chrome.drawnBorder);
  }
  return reach + 1;
}

BlockChrome withWidth(BlockChrome chrome, int columns, qreal ratio) {
  chrome.size.setWidth(columns / ratio);
  return chrome;
}

// The smallest rectangle holding every pixel of the image that is not wholly transparent: a
// shadow reaches only part of the room kept around a block, and blending the rest, which leaves
// the pixels beneath as they were, costs as much as blending the shadow.
QRect inkOf(const QImage& image) {
  int top = image.height();
  int bottom = -1;
  int left = image.width();
  int right = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int first = 0;
    while (first < image.width() && qAlpha(row[first]) == 0) ++first;
    if (first == image.width()) continue;
    int last = image.width() - 1;
    while (qAlpha(row[last]) == 0) --last;
    top = std::min(top, y);
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// What drawing part of an image costs the raster engine, in nanoseconds, as measured on it: the
// call, each row begun, each pixel blended. Narrow pieces cost mostly their rows.
double drawCost(int columns, int rows) {
  constexpr double kCall = 60;
  constexpr double kRow = 4.5;
  constexpr double kPixel = 0.25;
  return columns <= 0 || rows <= 0 ? 0 : kCall + rows * kRow + columns * rows * kPixel;
}

}  // namespace

size_t qHash(const BlockBodies::Key& key, size_t seed) {
  return qHashMulti(seed, key.look, key.chrome.size.width(), key.pixelRatio,
                    static_cast<int>(key.layer), static_cast<int>(key.piece), key.hints);
}

namespace {

// Everything of the chrome an image shows but its width.
size_t lookOf(const BlockChrome& c) {
  const BlockPalette& p = c.palette;
  size_t seed = qHashMulti(0, c.size.height(), static_cast<int>(c.style), c.hue, p.top, p.bottom,
                           p.ink, c.border, c.drawnBorder, c.opacity);
  if (c.texture) seed = qHashMulti(seed, static_cast<int>(c.texture->kind), c.texture->tint);
  for (const BlockShadow& s : c.shadows) seed = qHashMulti(seed, s.color, s.blur);
  return seed;
}

}  // namespace

BlockBodies::BlockBodies(qint64 pixelBudget) : budget_(pixelBudget) {}

std::optional<BlockBodies::Plan> BlockBodies::planOf(const Key& whole, int hiddenFrom,
                                                     TextureTiles& textures,
                                                     const Asked* asked) const {
  const BlockChrome& chrome = whole.chrome;
  const qreal ratio = whole.pixelRatio;
  const BlockLayer layer = whole.layer;
  const int hints = whole.hints;
  Plan plan;
  plan.ratio = ratio;
  plan.columns = static_cast<int>(std::lround(chrome.size.width() * ratio));
  plan.rows = static_cast<int>(std::lround(chrome.size.height() * ratio));
  if (plan.columns > kMaxImageWidth) return std::nullopt;
  plan.margin = static_cast<int>(std::ceil(marginOf(chrome) * ratio));

  const int minColumns = static_cast<int>(std::ceil(minPutTogetherWidth(chrome.style) * ratio));
  // The sheen of brushed metal spans the whole width, so no part of it stays put. The stroke of a
  // corner no wider than its line rounds a little differently wherever the corner lies.
  const bool tightCorners = layer != BlockLayer::body &&
                            std::min(chrome.radius, chrome.size.height() / 2) <= chrome.drawnBorder;
  const bool steady = asked && asked->last + 1 == frame_;
  // Under later blocks, a width must hold for three frames: a slow zoom keeps narrow widths for
  // two, and their parts are kept already.
  const bool settled = steady && frame_ - asked->since >= 2;
  if (chrome.style == BlockVisualStyle::brushedMetal || tightCorners || plan.columns < minColumns) {
    plan.whole = whole;
    return plan;
  }
  // The texture repeats every tile from the block's left edge: a right end fits the blocks whose
  // width differs from its own by whole tiles.
  const bool textured = layer != BlockLayer::border && chrome.texture;
  int period = 1;
  if (textured) {
    const double tile = TextureTiles::kTileWidth * ratio;
    if (std::abs(tile - std::round(tile)) > 1e-9) {
      plan.whole = whole;
      return plan;
    }
    period = static_cast<int>(std::round(tile));
  }
  int longColumns = kFirstLongWidth;
  while (longColumns < plan.columns) longColumns *= 2;
  const double endWidth = std::max(kRightEndWidth, std::ceil(chrome.radius) + 2);
  const int endColumns = static_cast<int>(std::ceil(endWidth * ratio));
  plan.leftPart =
      Key{withWidth(chrome, longColumns, ratio), ratio, layer, Piece::leftPart, hints, whole.look};
  // Of the texture a right end shows only the tile's columns behind it: any width whose right end
  // lies over the same pixels of the tile shares it, and widths a tile apart always do. Only a
  // tile drawn unscaled is known to show the same pixels wherever it lies.
  int endPhase = (plan.columns - endColumns) % period;
  if (textured && ratio == 1) {
    const BlockTexture& texture = *chrome.texture;
    endPhase = textures.firstAlike(texture.kind, texture.tint, texture.strength,
                                   chrome.size.height(), endPhase, endColumns);
  }
  const int endSource =
      minColumns + ((endPhase + endColumns - minColumns) % period + period) % period;
  plan.rightEnd =
      Key{withWidth(chrome, endSource, ratio), ratio, layer, Piece::rightEnd, hints, whole.look};
  plan.rightEndFrom = plan.columns - endColumns;
  plan.minColumns = minColumns;
  // A steady width is kept whole, unless all but the left part lies under later blocks and the
  // width is new. Its image is put together from the parts' pixels, which are those it shows.
  if (steady && (hiddenFrom > plan.margin + plan.rightEndFrom || settled)) plan.whole = whole;
  return plan;
}

const BlockBodies::Entry& BlockBodies::entryFor(const Key& key, const Plan& plan,
                                                TextureTiles& textures) {
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    uses_.splice(uses_.begin(), uses_, found->use);
    return *found;
  }
  if (key.piece == Piece::whole && plan.leftPart && plan.rightEnd) {
    return keep(key, joined(plan, textures));
  }
  const qreal ratio = key.pixelRatio;
  const int m = plan.margin;
  const int sourceColumns = static_cast<int>(std::lround(key.chrome.size.width() * ratio));
  // A right end holds the last columns of its block and the margin after them.
  const int endColumns = plan.columns - plan.rightEndFrom;
  const int skipped = key.piece == Piece::rightEnd ? sourceColumns - endColumns + m : 0;
  const QSize pixels(sourceColumns + 2 * m - skipped, plan.rows + 2 * m);
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    QPainter layer(&image);
    layer.setRenderHints(QPainter::RenderHints(key.hints));
    layer.translate((m - skipped) / ratio, m / ratio);
    if (key.layer != BlockLayer::border) paintBlockBody(layer, key.chrome, textures);
    if (key.layer != BlockLayer::body) paintBlockBorder(layer, key.chrome);
  }
  ++renders_;
  return keep(key, std::move(image));
}

QImage BlockBodies::joined(const Plan& plan, TextureTiles& textures) {
  // Copies, not references: keeping the second part may drop or move the first.
  const QImage left = entryFor(*plan.leftPart, plan, textures).image;
  const QImage right = entryFor(*plan.rightEnd, plan, textures).image;
  const int leftColumns = plan.margin + plan.rightEndFrom;
  QImage image(leftColumns + right.width(), right.height(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(plan.ratio);
  const size_t leftBytes = static_cast<size_t>(leftColumns) * 4;
  const size_t rightBytes = static_cast<size_t>(right.width()) * 4;
  for (int y = 0; y < image.height(); ++y) {
    uchar* row = image.scanLine(y);
    std::memcpy(row, left.constScanLine(y), leftBytes);
    std::memcpy(row + leftBytes, right.constScanLine(y), rightBytes);
  }
  ++joins_;
  return image;
}

const BlockBodies::Entry& BlockBodies::keep(const Key& key, QImage image) {
  const qint64 pixels = static_cast<qint64>(image.width()) * image.height();
  const QRect ink = inkOf(image);
  Entry entry{std::move(image), ink, {}};
  // Older images go first: dropping them after the insertion could move the new one.
  uses_.push_front(key);
  entry.use = uses_.begin();
  pixels_ += pixels;
  ++generation_;
  trim();
  return *entries_.insert(key, std::move(entry));
}

void BlockBodies::drawColumns(QPainter& painter, QPointF at, const Entry& entry, int from, int to,
                              int hiddenFrom, int margin) {
  const QImage& image = entry.image;
  const QRect ink = entry.ink & QRect(from, 0, to - from, image.height());
  if (ink.isEmpty()) return;
  const qreal ratio = image.devicePixelRatio();
  const auto draw = [&](int left, int right, int top, int bottom) {
    if (right <= left || bottom <= top) return;
    painter.drawImage(QRectF(at.x() + left / ratio, at.y() + top / ratio, (right - left) / ratio,
                             (bottom - top) / ratio),
                      image, QRectF(left, top, right - left, bottom - top));
  };
  const int left = ink.left();
  const int right = ink.right() + 1;
  const int top = ink.top();
  const int bottom = ink.bottom() + 1;
  // Past `shown` only the rows above and below the block need drawing.
  const int shown = std::clamp(hiddenFrom, left, right);
  const int aboveEnd = std::min(margin, bottom);
  const int belowStart = std::max(top, image.height() - margin);
  const double split = drawCost(shown - left, bottom - top) +
                       drawCost(right - shown, aboveEnd - top) +
                       drawCost(right - shown, bottom - belowStart);
  if (shown == right || split >= drawCost(right - left, bottom - top)) {
    draw(left, right, top, bottom);
    return;
  }
  draw(left, shown, top, bottom);
  draw(shown, right, top, aboveEnd);
  draw(shown, right, belowStart, bottom);
}

bool BlockBodies::paint(QPainter& painter, const BlockChrome& chrome, BlockLayer layer,
                        TextureTiles& textures, const CoverPatch* hidden) {
  const qreal pixelRatio = painter.device()->devicePixelRatioF();
  const int columns = static_cast<int>(std::lround(chrome.size.width() * pixelRatio));
  const int margin = static_cast<int>(std::ceil(marginOf(chrome) * pixelRatio));
  // The column of the block's images (device pixels, from their left edge) from which the
  // block's rows lie under blocks drawn later.
  int hiddenFrom = INT_MAX;
  if (hidden && !hidden->empty() && columns <= kMaxImageWidth) {
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    const int x = static_cast<int>(std::lround(origin.x()));
    const int y = static_cast<int>(std::lround(origin.y()));
    const int rows = static_cast<int>(std::lround(chrome.size.height() * pixelRatio));
    hiddenFrom = hidden->hiddenFrom(y, y + rows, x + columns + margin) - (x - margin);
  }
  // Most blocks look in this frame as in the last: one look-up finds their image.
  const Key kept{
      chrome,        pixelRatio, layer, Piece::whole, static_cast<int>(painter.renderHints()),
      lookOf(chrome)};
  if (auto found = entries_.find(kept); found != entries_.end()) {
    uses_.splice(uses_.begin(), uses_, found->use);
    const double m = margin / pixelRatio;
    drawColumns(painter, QPointF(-m, -m), *found, 0, found->image.width(), hiddenFrom, margin);
    return true;
  }
  // Blocks of one look and width put together earlier in the frame know their parts already.
  if (auto parts = putTogether_.find(kept); parts != putTogether_.end()) {
    drawParts(painter, kept, *parts, hiddenFrom, textures);
    return true;
  }
  // Looked up once: the plan reads it and a width served from parts updates it.
  const auto asked = askedIn_.find(kept);
  const bool wasAsked = asked != askedIn_.end();
  const auto plan = planOf(kept, hiddenFrom, textures, wasAsked ? &*asked : nullptr);
  if (!plan) return false;
  const qreal ratio = plan->ratio;
  const double m = plan->margin / ratio;
  if (plan->whole) {
    const Entry& entry = entryFor(*plan->whole, *plan, textures);
    drawColumns(painter, QPointF(-m, -m), entry, 0, entry.image.width(), hiddenFrom, plan->margin);
    return true;
  }
  // A block at a new width is put together; asked for at that width in the next frame too, it is
  // kept whole.
  if (askedIn_.size() >= kMaxAsked) {
    askedIn_.clear();
    askedIn_.insert(kept, {frame_, frame_});
  } else if (!wasAsked) {
    askedIn_.insert(kept, {frame_, frame_});
  } else if (asked->last != frame_) {
    *asked = {asked->last + 1 == frame_ ? asked->since : frame_, frame_};
  }
  // Bounded like the record of widths, for a painter that never begins a frame.
  if (putTogether_.size() >= kMaxAsked) putTogether_.clear();
  drawParts(painter, kept, *putTogether_.insert(kept, {*plan, generation_}), hiddenFrom, textures);
  return true;
}

const BlockBodies::Entry& BlockBodies::partOf(PutTogether& parts, const Entry* PutTogether::*slot,
                                              const Key& key, TextureTiles& textures) {
  const auto forget = [&] {
    parts.leftPart = parts.rightEnd = parts.anyRightEnd = nullptr;
    parts.generation = generation_;
  };
  if (parts.generation != generation_) forget();
  if (const Entry* found = parts.*slot) return *found;
  const Entry& entry = entryFor(key, parts.plan, textures);
  // Keeping it may have moved the others.
  if (parts.generation != generation_) forget();
  parts.*slot = &entry;
  return entry;
}

void BlockBodies::drawParts(QPainter& painter, const Key& whole, PutTogether& parts, int hiddenFrom,
                            TextureTiles& textures) {
  const Plan& plan = parts.plan;
  const qreal ratio = plan.ratio;
  const double m = plan.margin / ratio;
  const int leftColumns = plan.margin + plan.rightEndFrom;
  drawColumns(painter, QPointF(-m, -m),
              partOf(parts, &PutTogether::leftPart, *plan.leftPart, textures), 0, leftColumns,
              hiddenFrom, plan.margin);
  // A right end hidden but for its rows above and below the block may be any right end of the
  // block's look (they differ only in the texture inside the block): no new one is painted.
  const Entry& rightEnd = hiddenFrom <= leftColumns
                              ? partOf(parts, &PutTogether::anyRightEnd,
                                       Key{withWidth(whole.chrome, plan.minColumns, ratio), ratio,
                                           whole.layer, Piece::rightEnd, whole.hints, whole.look},
                                       textures)
                              : partOf(parts, &PutTogether::rightEnd, *plan.rightEnd, textures);
  drawColumns(painter, QPointF(plan.rightEndFrom / ratio, -m), rightEnd, 0, rightEnd.image.width(),
              hiddenFrom - leftColumns, plan.margin);
}

void BlockBodies::trim() {
  // The newest image always stays, even when it alone exceeds the budget; it may not be stored yet.
  while (pixels_ > budget_ && uses_.size() > 1) {
    const auto found = entries_.find(uses_.back());
    pixels_ -= static_cast<qint64>(found->image.width()) * found->image.height();
    entries_.erase(found);
    uses_.pop_back();
    ++generation_;
  }
}

}  // namespace nolvex
