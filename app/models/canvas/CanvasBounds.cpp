/*
 * Works out positions and extents from a drawing's content alone, keeping no state. The preview
 * uses the stored crop if there is one and otherwise measures strokes, texts and images.
 */
#include "models/canvas/CanvasBounds.h"

#include <algorithm>

namespace nolvex {

namespace {

constexpr double kSpotStart = 24;
constexpr double kSpotStepX = 26;
constexpr double kSpotStepY = 22;
constexpr int kSpotCycle = 7;
constexpr double kPointMargin = 1;
constexpr double kTextPreviewWidth = 120;
constexpr double kTextPreviewHeight = 40;
constexpr double kPreviewMargin = 12;

}  // namespace

// With 9 texts and images, 9 % 7 is 2, so the spot is 24 + 52 = 76 across and 24 + 44 = 68 down.
QPointF nextItemSpot(const CanvasContent& content) {
  const auto n = static_cast<int>((content.texts.size() + content.images.size()) % kSpotCycle);
  return {kSpotStart + kSpotStepX * n, kSpotStart + kSpotStepY * n};
}

// A single stroke point at (10, 10) covers 9 to 11 on both axes and, with the margin, gives -3 to
// 23.
QRectF boundsFor(const CanvasContent& content) {
  // Kept as edges rather than united rectangles, so an image of no size still counts.
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool any = false;
  // Accepts the two corners in either order. The first pair replaces the zeros outright; otherwise
  // the origin would always be part of the bounds.
  const auto include = [&](QPointF a, QPointF b) {
    const double l = std::min(a.x(), b.x());
    const double t = std::min(a.y(), b.y());
    const double r = std::max(a.x(), b.x());
    const double btm = std::max(a.y(), b.y());
    left = any ? std::min(left, l) : l;
    top = any ? std::min(top, t) : t;
    right = any ? std::max(right, r) : r;
    bottom = any ? std::max(bottom, btm) : btm;
    any = true;
  };
  const QPointF pointMargin(kPointMargin, kPointMargin);
  for (const CanvasStroke& stroke : content.strokes) {
    for (const QPointF& point : stroke.points) include(point - pointMargin, point + pointMargin);
  }
  for (const CanvasTextItem& text : content.texts) {
    include(text.position, text.position + QPointF(kTextPreviewWidth, kTextPreviewHeight));
  }
  for (const CanvasImageItem& image : content.images) {
    include(image.position, image.position + QPointF(image.size.width(), image.size.height()));
  }
  if (!any) return QRectF(0, 0, 0, 0);
  return QRectF(QPointF(left - kPreviewMargin, top - kPreviewMargin),
                QPointF(right + kPreviewMargin, bottom + kPreviewMargin));
}

QRectF previewRectFor(const CanvasContent& content) {
  // The crop is returned without adding kPreviewMargin.
  if (content.frame.crop) return content.frame.crop->toRectF();
  return boundsFor(content);
}

}  // namespace nolvex
