#pragma once
// The picture of each look of the media overlay, made from the player's current frame at the
// size it is shown at, and the shapes the looks are built from.

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include "state/media/MediaQueue.h"

class QPainter;

namespace nolvex {

// The frame covering the box (scaled to fill it, cropped, centred), on black; all black while
// there is no frame.
void paintCoveringFrame(QPainter& painter, const QImage& frame, const QRectF& box);

// The largest box of the cinema aspect (1.43 : 1) that fits the space, centred in it.
QRectF imaxFrameRect(const QSizeF& space);
// The perspective under which imax draws the picture laid out over the whole space: tilted back
// about the horizontal axis and enlarged, about the space's bottom centre.
QTransform imaxPictureTransform(const QSizeF& space);
// The outline of the crt look's screen: a box whose sides bulge slightly, with curved corners.
QPainterPath crtScreenPath(const QSizeF& box);
// The placeholder of sound alone: a dark fill with an equaliser in the middle.
void paintAudioOnlyPlaceholder(QPainter& painter, const QRectF& box);

// Makes the picture layer of a look. It reuses its images from frame to frame, and keeps what
// does not change (the crt look's scanlines and vignette) for the last size asked.
class MediaLookRenderer {
 public:
  // The look of the frame over a space of that logical size, as an image of the space's pixel
  // size (premultiplied ARGB, with that pixel ratio); transparent where the look lets the
  // dashboard through. Null for audioOnly and an empty space. The image is the renderer's own
  // and holds until the next call.
  const QImage& render(const QImage& frame, QSize space, double pixelRatio, MediaDisplayMode look);
  // What the last call made.
  const QImage& picture() const { return picture_; }

 private:
  const QImage& crtOverlay(QSize space, double pixelRatio);

  QImage picture_;
  // The blur's reduced image, or the crt look's picture before its screen is cut out.
  QImage scratch_;
  QImage crtOverlay_;
};

}  // namespace nolvex
