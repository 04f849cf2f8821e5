/*
 * Turns a video frame into a picture of a given space at device resolution, in one of several
 * looks. render() clears the kept layer and passes it to the look's helper; most of them rely on
 * paintCoveringFrame(), which lays down black and draws the centred crop that fills the box. The
 * colour looks then filter that result in place. The layer, a scratch image and the tube's overlay
 * live on in the renderer to spare allocations, so each render overwrites the picture before it.
 */
#include "widgets/hero/MediaLooks.h"

#include <QMatrix4x4>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "theme/BundledFonts.h"
#include "widgets/common/draw/ColorMatrix.h"
#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/hero/MediaOverlayStyle.h"

namespace nolvex {
namespace {

namespace LookStyle = MediaOverlayStyle;

// Luminance weights: every channel becomes the same grey.
const ColorMatrix kMediaBlackAndWhite{{0.2126, 0.7152, 0.0722, 0, 0,  //
                                       0.2126, 0.7152, 0.0722, 0, 0,  //
                                       0.2126, 0.7152, 0.0722, 0, 0,  //
                                       0,      0,      0,      1, 0}};
// The red and green rows add up to 1.351 and 1.203, so bright pixels overshoot full scale, while
// blue stops at 0.937; that gives white its warm tone.
const ColorMatrix kMediaSepia{{0.393, 0.769, 0.189, 0, 0,  //
                               0.349, 0.686, 0.168, 0, 0,  //
                               0.272, 0.534, 0.131, 0, 0,  //
                               0,     0,     0,     1, 0}};

// The part of the frame that, scaled up or down, covers the box exactly.
QRectF coveredFramePart(const QImage& frame, const QSizeF& box) {
  // The larger scale wins, so neither side falls short: a 1920 by 1080 frame in a 400 by 400 box
  // gives the middle 1080 by 1080, starting at x 420. Frame and box must not be empty, as their
  // sizes are divisors here.
  const double scale = std::max(box.width() / frame.width(), box.height() / frame.height());
  const QSizeF part(box.width() / scale, box.height() / scale);
  return {QPointF((frame.width() - part.width()) / 2, (frame.height() - part.height()) / 2), part};
}

// Makes the image the space's pixel size at that ratio, reusing its pixels when it already is:
// a frame's worth of fresh memory every frame costs more than most looks.
void prepareMediaLayer(QImage& layer, QSize space, double pixelRatio) {
  // Rounded up so that a fractional last pixel is still covered: 333 at a ratio of 1.5 gives 500.
  const QSize pixels(std::max(1, qCeil(space.width() * pixelRatio)),
                     std::max(1, qCeil(space.height() * pixelRatio)));
  if (layer.size() != pixels || layer.format() != QImage::Format_ARGB32_Premultiplied) {
    layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  }
  // Set even on reused pixels, since 400 at ratio 1 and 200 at ratio 2 have the same pixel size.
  layer.setDevicePixelRatio(pixelRatio);
  layer.fill(Qt::transparent);
}

// The frame covering the whole layer, on black.
void coverMediaLayer(QImage& layer, const QImage& frame) {
  QPainter painter(&layer);
  const QSizeF space = layer.deviceIndependentSize();
  if (frame.size() == layer.size()) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(), frame);
    return;
  }
  paintCoveringFrame(painter, frame, QRectF(QPointF(), space));
}

// Blurred at a reduced scale inside a transparent margin as wide as the kernel, so that beyond
// the picture's edges the blur fades out instead of repeating the edge.
void blurMediaLayer(QImage& layer, QImage& reduced, const QImage& frame, QSize space,
                    double pixelRatio) {
  // The style's sigma is in logical pixels; from here on it counts device pixels, and reducedSigma
  // those of the small image.
  const double sigma = LookStyle::kBlurSigma * pixelRatio;
  const double scale = blurWorkingScale(sigma);
  const double reducedSigma = blurSigmaAtScale(sigma, scale);
  // A reduced sigma of 5 gives a margin of 16 pixels on each side.
  const int margin = qCeil(3 * reducedSigma) + 1;
  const double toReduced = pixelRatio * scale;
  const QSize reducedSize(qCeil(space.width() * toReduced) + 2 * margin,
                          qCeil(space.height() * toReduced) + 2 * margin);
  if (reduced.size() != reducedSize) {
    reduced = QImage(reducedSize, QImage::Format_ARGB32_Premultiplied);
  }
  reduced.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the blur works on the same image's pixels.
    QPainter painter(&reduced);
    // Moved before scaling, so the margin counts in reduced pixels.
    painter.translate(margin, margin);
    painter.scale(toReduced, toReduced);
    paintCoveringFrame(painter, frame, QRectF(QPointF(), QSizeF(space)));
  }
  gaussianBlurImage(reduced, reducedSigma);
  QPainter painter(&layer);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double back = 1.0 / toReduced;
  // The margin is drawn outside the layer, which puts the picture back in place. For a space 400
  // wide, a margin of 16 and toReduced 0.5, the 232 reduced pixels span -32 to 432, with the
  // picture itself on 0 to 400.
  painter.drawImage(
      QRectF(-margin * back, -margin * back, reduced.width() * back, reduced.height() * back),
      reduced);
}

// A twentieth of the picture, enlarged twentyfold without smoothing: blocks from the top left.
void pixelateMediaLayer(QImage& layer, const QImage& frame, QSize space) {
  // Rounded up, so the last block may run over the edge and is cut there: with blocks of 20, a
  // width of 410 takes 21 of them.
  const QSize blocks(
      std::max(1, qCeil(static_cast<double>(space.width()) / LookStyle::kPixelBlock)),
      std::max(1, qCeil(static_cast<double>(space.height()) / LookStyle::kPixelBlock)));
  QImage small(blocks, QImage::Format_ARGB32_Premultiplied);
  small.fill(Qt::black);
  if (!frame.isNull()) {
    // Averaged down in one step straight from the frame, so every block is its part's mean, then
    // centred as the cover fit crops it.
    const double scale = std::max(static_cast<double>(blocks.width()) / frame.width(),
                                  static_cast<double>(blocks.height()) / frame.height());
    const QImage reduced = frame.scaled(QSize(std::max(1, qCeil(frame.width() * scale)),
                                              std::max(1, qCeil(frame.height() * scale))),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&small);
    // The offset is negative along the cropped side: 36 reduced pixels over 20 blocks start at -8
    // and lose 8 on each side.
    painter.drawImage(
        QPoint((blocks.width() - reduced.width()) / 2, (blocks.height() - reduced.height()) / 2),
        reduced);
  }
  QPainter painter(&layer);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRectF(0, 0, blocks.width() * LookStyle::kPixelBlock,
                           blocks.height() * LookStyle::kPixelBlock),
                    small);
}

void crtMediaLayer(QImage& layer, QImage& picture, const QImage& frame, const QImage& overlay) {
  prepareMediaLayer(picture, layer.deviceIndependentSize().toSize(), layer.devicePixelRatio());
  coverMediaLayer(picture, frame);
  QPainter painter(&layer);
  const QRectF box{QPointF(), layer.deviceIndependentSize()};
  // Whatever the curved screen leaves free at the corners stays black.
  painter.fillRect(box, Qt::black);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(crtScreenPath(box.size()));
  painter.drawImage(box, picture);
  // The overlay goes over the whole box, corners included, so the clip has to end first.
  painter.setClipping(false);
  painter.drawImage(box, overlay);
}

void imaxMediaLayer(QImage& layer, const QImage& frame) {
  QPainter painter(&layer);
  const QRectF box{QPointF(), layer.deviceIndependentSize()};
  painter.fillRect(box, Qt::black);
  // Set before the transform, because a clip is read in the painter's current coordinates; the
  // other way round the band would tilt along with the picture.
  painter.setClipRect(imaxFrameRect(box.size()));
  painter.setTransform(imaxPictureTransform(box.size()));
  paintCoveringFrame(painter, frame, box);
}

}  // namespace

void paintCoveringFrame(QPainter& painter, const QImage& frame, const QRectF& box) {
  // Comes before the check, so a null frame still leaves a black box.
  painter.fillRect(box, Qt::black);
  if (frame.isNull() || box.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(box, frame, coveredFramePart(frame, box.size()));
  painter.restore();
}

// The largest centred band of the fixed aspect that fits. With an aspect of 2, a space of 400 by
// 300 gives 400 by 200 at y 50, and one of 400 by 100 gives 200 by 100 at x 100.
QRectF imaxFrameRect(const QSizeF& space) {
  double width = space.width();
  double height = width / LookStyle::kImaxAspect;
  if (height > space.height()) {
    height = space.height();
    width = height * LookStyle::kImaxAspect;
  }
  return {QPointF((space.width() - width) / 2, (space.height() - height) / 2),
          QSizeF(width, height)};
}

QTransform imaxPictureTransform(const QSizeF& space) {
  QMatrix4x4 perspective;
  // Lets the depth feed the divisor w. Each later call multiplies from the right, so a point is
  // first scaled, then tilted about the x axis, and only then divided according to the depth the
  // tilt gave it.
  perspective(3, 2) = static_cast<float>(LookStyle::kImaxPerspective);
  perspective.rotate(static_cast<float>(qRadiansToDegrees(LookStyle::kImaxTiltRadians)), 1, 0, 0);
  perspective.scale(static_cast<float>(LookStyle::kImaxScale));
  // The depth is dropped, not projected: what stays is the tilt's foreshortening.
  const QPointF bottomCentre(space.width() / 2, space.height());
  // QTransform products apply from left to right: the bottom centre moves to the origin, is tilted
  // there and moves back, so that point alone keeps its place whatever the tilt.
  return QTransform::fromTranslate(-bottomCentre.x(), -bottomCentre.y()) *
         perspective.toTransform() * QTransform::fromTranslate(bottomCentre.x(), bottomCentre.y());
}

// Goes clockwise from below the top left corner, with rounded corners and sides bowed outwards. A
// quadratic curve reaches half way to its control point, so the sides pass the box by s / 2: for
// 400 by 300 and a bulge of 0.1, s is 30 and the bow 15.
QPainterPath crtScreenPath(const QSizeF& box) {
  const double w = box.width();
  const double h = box.height();
  const double s = LookStyle::kCrtBulge * std::min(w, h);
  QPainterPath path(QPointF(0, s));
  path.quadTo(QPointF(0, 0), QPointF(s, 0));
  path.quadTo(QPointF(w / 2, -s), QPointF(w - s, 0));
  path.quadTo(QPointF(w, 0), QPointF(w, s));
  path.quadTo(QPointF(w + s, h / 2), QPointF(w, h - s));
  path.quadTo(QPointF(w, h), QPointF(w - s, h));
  path.quadTo(QPointF(w / 2, h + s), QPointF(s, h));
  path.quadTo(QPointF(0, h), QPointF(0, h - s));
  path.quadTo(QPointF(-s, h / 2), QPointF(0, s));
  path.closeSubpath();
  return path;
}

void paintAudioOnlyPlaceholder(QPainter& painter, const QRectF& box) {
  painter.fillRect(box, QColor::fromRgba(LookStyle::kPlaceholderFill));
  QFont font(kIconFontFamily);
  font.setPixelSize(static_cast<int>(LookStyle::kPlaceholderIconSize));
  painter.save();
  painter.setFont(font);
  QColor icon(Qt::white);
  icon.setAlphaF(static_cast<float>(LookStyle::kPlaceholderIconOpacity));
  painter.setPen(icon);
  // A square of the font's pixel size around the box's centre, so the icon stays centred in a box
  // of any shape.
  const QRectF square(
      box.center() - QPointF(LookStyle::kPlaceholderIconSize, LookStyle::kPlaceholderIconSize) / 2,
      QSizeF(LookStyle::kPlaceholderIconSize, LookStyle::kPlaceholderIconSize));
  // The text is an icon's name, which the icon font draws as a single glyph.
  painter.drawText(square, Qt::AlignCenter, QStringLiteral("graphic_eq"));
  painter.restore();
}

const QImage& MediaLookRenderer::crtOverlay(QSize space, double pixelRatio) {
  const QSize pixels(qCeil(space.width() * pixelRatio), qCeil(space.height() * pixelRatio));
  // Both have to match: equal pixels at another ratio would space the scanlines differently, since
  // they are laid out in logical pixels.
  if (crtOverlay_.size() == pixels && crtOverlay_.devicePixelRatio() == pixelRatio) {
    return crtOverlay_;
  }
  prepareMediaLayer(crtOverlay_, space, pixelRatio);
  QPainter painter(&crtOverlay_);
  const QRectF box{QPointF(), QSizeF(space)};
  const QColor scanline(0, 0, 0, qRound(255 * LookStyle::kScanlineOpacity));
  // Each line is one logical pixel high; with a period of 3 they would lie at y 0, 3, 6 and so on.
  for (int y = 0; y < space.height(); y += LookStyle::kScanlinePeriod) {
    painter.fillRect(QRectF(0, y, box.width(), 1), scanline);
  }
  // Fades from a white glow in the centre through clear to black at the radius. Beyond it the
  // gradient goes on with its last colour, so far corners keep the edge's darkness.
  QRadialGradient vignette(box.center(),
                           LookStyle::kVignetteRadius * std::min(box.width(), box.height()));
  vignette.setColorAt(0, QColor(255, 255, 255, qRound(255 * LookStyle::kVignetteCentreOpacity)));
  vignette.setColorAt(LookStyle::kVignetteClearAt, Qt::transparent);
  vignette.setColorAt(1, QColor(0, 0, 0, qRound(255 * LookStyle::kVignetteEdgeOpacity)));
  painter.fillRect(box, vignette);
  return crtOverlay_;
}

// The result refers to the renderer's own image and holds until the next render; a QImage copied
// from it keeps its pixels, because refilling the layer detaches it.
const QImage& MediaLookRenderer::render(const QImage& frame, QSize space, double pixelRatio,
                                        MediaDisplayMode look) {
  // Static, so that a reference to it can be returned and stays valid.
  static const QImage kNoMediaPicture;
  // Written as a negation so that a ratio that is not a number is turned away along with 0 and
  // below.
  if (space.isEmpty() || !(pixelRatio > 0) || look == MediaDisplayMode::audioOnly) {
    return kNoMediaPicture;
  }
  prepareMediaLayer(picture_, space, pixelRatio);
  switch (look) {
    case MediaDisplayMode::normal:
      coverMediaLayer(picture_, frame);
      break;
    case MediaDisplayMode::imax:
      imaxMediaLayer(picture_, frame);
      break;
    case MediaDisplayMode::blur:
      blurMediaLayer(picture_, scratch_, frame, space, pixelRatio);
      break;
    case MediaDisplayMode::pixelated:
      pixelateMediaLayer(picture_, frame, space);
      break;
    case MediaDisplayMode::crt:
      // The overlay has an image of its own, so preparing the scratch image for the picture leaves
      // it untouched.
      crtMediaLayer(picture_, scratch_, frame, crtOverlay(space, pixelRatio));
      break;
    case MediaDisplayMode::blackAndWhite:
      coverMediaLayer(picture_, frame);
      applyColorFilter(picture_, kMediaBlackAndWhite);
      break;
    case MediaDisplayMode::sepia:
      coverMediaLayer(picture_, frame);
      applyColorFilter(picture_, kMediaSepia);
      break;
    // Already answered by the early return; listed so that the switch names this look too.
    case MediaDisplayMode::audioOnly:
      break;
  }
  return picture_;
}

}  // namespace nolvex
