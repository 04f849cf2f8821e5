/*
 * Paints what lies beneath a card's content. paintCardBackdrop paints the background layer, then
 * darkens it with the wash; the layer step clips to the card's box and lets a visitor pick the
 * painter for the background's kind. Distances are fractions of the card's logical size, and
 * seeded looks take their numbers from a generator restarted for each paint, so the same seed
 * gives the same layout at another size. Photos take a longer way: they are prepared at device
 * pixel size, kept in a small per-thread cache and then drawn into the logical box.
 */
#include "widgets/share/CardBackdrop.h"

#include <QCache>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <random>

#include "utils/draw/SoftShapes.h"
#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/common/draw/PainterCanvas.h"
#include "widgets/share/CardPhoto.h"
#include "widgets/share/LuxeBackgroundPainter.h"

namespace nolvex {

namespace {

constexpr double kSceneStillEnlargement = 1.15;
constexpr double kSceneStillBlurSigma = 22;
constexpr int kCardPhotoCacheEntries = 4;

// Blends all four channels, alpha included: t = 0 gives a and t = 1 gives b. Black and white are
// opaque, so towardBlack(color, 0.15) keeps 85 % of each colour channel and also moves a
// translucent colour towards opaque.
QColor cardMix(const QColor& a, const QColor& b, double t) {
  auto lerp = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
  return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                          lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

QColor towardBlack(const QColor& color, double t) { return cardMix(color, Qt::black, t); }
QColor towardWhite(const QColor& color, double t) { return cardMix(color, Qt::white, t); }

// Replaces the alpha rather than multiplying it, so any transparency the colour already had is
// lost.
QColor cardShade(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return color;
}

// Device pixels per logical unit, read from the horizontal scale alone: a painter scaled by 3 on a
// device of ratio 2 gives 6. The absolute value covers mirrored painters, and the clamp bounds the
// size of the photo buffers derived from it.
double cardDeviceScale(const QPainter& painter) {
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  return std::clamp(std::abs(painter.worldTransform().m11()) * ratio, 0.5, 8.0);
}

// Draws from the seed: u is a uniform real in [0, 1), pick one of four.
class CardSeededDraws {
 public:
  // The engine seeds itself from the low 32 bits, so seeds that differ only above them draw the
  // same card. Going through unsigned keeps negative seeds well defined.
  explicit CardSeededDraws(std::int64_t seed)
      : engine_(static_cast<std::mt19937::result_type>(static_cast<std::uint64_t>(seed))) {}
  // One engine step divided by 2^32, which stays below 1. The C++ standard fixes this engine's
  // output but not that of its distributions, so dividing by hand keeps a seed's card the same
  // across standard libraries.
  double u() { return engine_() / 4294967296.0; }
  // 2^32 is divisible by 4, so the remainder favours no colour. The colour arrays indexed with it
  // must hold at least four entries.
  int pick() { return static_cast<int>(engine_() % 4); }

 private:
  std::mt19937 engine_;
};

void paintCardGradient(QPainter& painter, QSizeF size, const QColor& accent,
                       const QColor& accent2) {
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0.0, towardBlack(accent2, 0.15));
  gradient.setColorAt(0.5, accent);
  gradient.setColorAt(1.0, towardBlack(accent, 0.35));
  painter.fillRect(QRectF(QPointF(0, 0), size), gradient);
}

// The scene flag is part of the key because one file gives a sharp picture as a photo and a
// blurred one as a still.
QString cardPhotoCacheKey(const CardPhotoBackground& photo, QSize pixels) {
  return QStringLiteral("%1|%2|%3x%4")
      .arg(photo.path)
      .arg(photo.fromScene ? 1 : 0)
      .arg(pixels.width())
      .arg(pixels.height());
}

// The photo as the card shows it, at the card's pixel size: covering and centred, and for a
// scene's still enlarged about its centre and blurred with the edges fading to transparent.
QImage cardPhotoPixels(const CardPhotoBackground& photo, QSize pixels, double deviceScale) {
  // One cache per thread needs no lock. Each entry has the default cost of 1, so the limit counts
  // pictures, not bytes.
  static thread_local QCache<QString, QImage> cache(kCardPhotoCacheEntries);
  const QString key = cardPhotoCacheKey(photo, pixels);
  if (QImage* kept = cache.object(key)) return *kept;
  QImage image;
  if (!photo.fromScene) {
    image = readCardPhoto(photo.path, pixels);
  } else {
    // The blur hides fine detail anyway: the still is read, padded and blurred at the blur's
    // working scale, and enlarged smoothly when drawn.
    const double sigma = kSceneStillBlurSigma * deviceScale;
    const double scale = blurWorkingScale(sigma);
    const QSize reduced(std::max(1, static_cast<int>(std::ceil(pixels.width() * scale))),
                        std::max(1, static_cast<int>(std::ceil(pixels.height() * scale))));
    // The still is larger than the card area so that its softened edges fall mostly outside it. If
    // the working scale were 0.25, a 1080x1920 card would give a reduced area of 270x480 and a
    // still of 311x552.
    const QSize enlarged(static_cast<int>(std::ceil(reduced.width() * kSceneStillEnlargement)),
                         static_cast<int>(std::ceil(reduced.height() * kSceneStillEnlargement)));
    const QImage still = readCardPhoto(photo.path, enlarged);
    if (!still.isNull()) {
      const double reducedSigma = sigma * scale;
      // Three sigmas hold nearly all of a Gaussian's weight, so the blur has room to fade out
      // before the buffer ends. A reduced sigma of 16.5 gives a margin of 50.
      const int margin = static_cast<int>(std::ceil(3 * reducedSigma));
      // A transparent margin around the picture, so the blur fades its edges out.
      QImage padded(reduced + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
      padded.fill(Qt::transparent);
      {
        // The inner block ends this painter before the blur works on the same image.
        QPainter padder(&padded);
        // Half of the surplus hangs over each side of the card area, which centres the still. With
        // a margin of 50, a still 311 wide and an area 270 wide, it starts at x = 29.5.
        padder.drawImage(QPointF(margin - (enlarged.width() - reduced.width()) / 2.0,
                                 margin - (enlarged.height() - reduced.height()) / 2.0),
                         still);
      }
      gaussianBlurImage(padded, reducedSigma);
      // Cuts the margin off again, leaving the card area at the reduced size; paintCardPhoto
      // stretches it to the card.
      image = padded.copy(margin, margin, reduced.width(), reduced.height());
    }
  }
  // The cache owns the new copy. A null image is stored as well, so a file that could not be read
  // is not tried again while its entry lasts.
  cache.insert(key, new QImage(image));
  return image;
}

}  // namespace

// Rounds the pixel size up and keeps it at 1 or more, so a tiny card still asks for a valid
// picture. When there is no image, whatever was painted before stays visible.
void paintCardPhoto(QPainter& painter, QSizeF size, const CardPhotoBackground& photo) {
  const double deviceScale = cardDeviceScale(painter);
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(size.width() * deviceScale))),
                     std::max(1, static_cast<int>(std::ceil(size.height() * deviceScale))));
  const QImage image = cardPhotoPixels(photo, pixels, deviceScale);
  if (image.isNull()) return;
  painter.save();
  // A scene's still arrives at reduced size and is enlarged here; without smoothing its pixels
  // would show as blocks.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), size), image);
  painter.restore();
}

// Each dot takes five engine steps in a fixed order: colour, radius, x, y, opacity. Adding,
// dropping or reordering a draw changes the card of every existing seed. With a shorter side of
// 300 the radii run from 84 to 174. Dots may reach past the box; the clip is set by
// paintCardBackgroundLayer, so a direct caller needs its own.
void paintCardPattern(QPainter& painter, QSizeF size, std::int64_t seed, const QColor& accent,
                      const QColor& accent2) {
  const double m = std::min(size.width(), size.height());
  painter.fillRect(QRectF(QPointF(0, 0), size), towardBlack(accent2, 0.7));
  const QColor colors[] = {accent, accent2, towardWhite(accent, 0.35), towardBlack(accent2, 0.3)};
  CardSeededDraws draws(seed);
  for (int i = 0; i < 5; ++i) {
    // Each draw has its own statement because C++ leaves the order of evaluation between function
    // arguments open.
    const QColor color = colors[draws.pick()];
    const double radius = m * (0.28 + 0.3 * draws.u());
    const double x = draws.u() * size.width();
    const double y = draws.u() * size.height();
    const double opacity = 0.55 + 0.3 * draws.u();
    fillSoftCircle(painter, QPointF(x, y), radius, cardShade(color, opacity), 0.28 * radius);
  }
}

// Uses the same five draws per blob as the pattern, and the same rule about their order. The blobs
// are larger and fainter, with radii from 0.45 to 0.8 of the shorter side, so they run into each
// other. They too rely on the caller's clip.
void paintCardGlass(QPainter& painter, QSizeF size, std::int64_t seed, const QColor& accent,
                    const QColor& accent2) {
  const double w = size.width();
  const double h = size.height();
  const double m = std::min(w, h);
  QLinearGradient field(0, 0, w, h);
  field.setColorAt(0.0, towardBlack(accent, 0.25));
  field.setColorAt(0.5, cardMix(accent, accent2, 0.5));
  field.setColorAt(1.0, towardBlack(accent2, 0.3));
  painter.fillRect(QRectF(QPointF(0, 0), size), field);
  const QColor colors[] = {towardWhite(accent, 0.4), towardWhite(accent2, 0.3), accent, accent2};
  CardSeededDraws draws(seed);
  for (int i = 0; i < 4; ++i) {
    const QColor color = colors[draws.pick()];
    const double radius = m * (0.45 + 0.35 * draws.u());
    const double x = draws.u() * w;
    const double y = draws.u() * h;
    const double opacity = 0.28 + 0.18 * draws.u();
    fillSoftCircle(painter, QPointF(x, y), radius, cardShade(color, opacity), 0.55 * radius);
  }
  DrawPath streak;
  // A slanted band that moves left by half the width on its way down. Its right edge meets the
  // card's left side at 70 % of the height, and the rest lies outside the box. It does not depend
  // on the seed.
  streak.moveTo({0.05 * w, 0}).lineTo({0.35 * w, 0}).lineTo({-0.15 * w, h}).lineTo({-0.45 * w, h});
  streak.close();
  PainterCanvas canvas(painter);
  canvas.drawPath(streak, DrawPaint::fill(cardShade(Qt::white, 0.08), 40));
}

// Takes neither accent nor seed, so it looks the same under every theme. The order matters: sky,
// glow, disc, then the bands over them.
void paintCardJapan(QPainter& painter, QSizeF size) {
  const double w = size.width();
  const double h = size.height();
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0.0, QColor::fromRgba(0xFF1A1B3A));
  sky.setColorAt(0.55, QColor::fromRgba(0xFF4A2545));
  sky.setColorAt(1.0, QColor::fromRgba(0xFFB33A3A));
  painter.fillRect(QRectF(QPointF(0, 0), size), sky);
  const QPointF sun(0.72 * w, 0.30 * h);
  // The glow has the full radius and the disc 0.4 of it: a 360x640 card gives 115.2 and about 46.
  const double r = 0.32 * std::min(w, h);
  const QColor sunColor = QColor::fromRgba(0xFFE8A366);
  fillSoftCircle(painter, sun, r, cardShade(sunColor, 0.55), 0.7 * r);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(cardShade(sunColor, 0.5));
  painter.drawEllipse(sun, 0.4 * r, 0.4 * r);
  painter.restore();
  painter.fillRect(QRectF(0, 0.78 * h, w, 0.06 * h), cardShade(Qt::black, 0.16));
  painter.fillRect(QRectF(0, 0.86 * h, w, 0.06 * h), cardShade(Qt::black, 0.22));
}

// The visitor has one overload per kind of background, so a kind added to the variant without one
// fails to compile. Its references live only for this call.
void paintCardBackgroundLayer(QPainter& painter, QSizeF size, const CardBackground& background,
                              const QColor& accent, const QColor& accent2) {
  struct LayerOf {
    QPainter& painter;
    QSizeF size;
    const QColor& accent;
    const QColor& accent2;
    void operator()(const CardLuxeBackground& luxe) const {
      LuxeBackgroundPainter(luxe.index, luxe.seed).paint(painter, size);
    }
    void operator()(const CardGradientBackground&) const {
      paintCardGradient(painter, size, accent, accent2);
    }
    void operator()(const CardPatternBackground& pattern) const {
      paintCardPattern(painter, size, pattern.seed, accent, accent2);
    }
    void operator()(const CardGlassBackground& glass) const {
      paintCardGlass(painter, size, glass.seed, accent, accent2);
    }
    void operator()(const CardJapanBackground&) const { paintCardJapan(painter, size); }
    void operator()(const CardPhotoBackground& photo) const {
      paintCardPhoto(painter, size, photo);
    }
    void operator()(const CardTransparentBackground&) const {}
  };
  painter.save();
  // Intersecting keeps a clip the caller has already set, such as a rounded card outline.
  painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
  std::visit(LayerOf{painter, size, accent, accent2}, background);
  painter.restore();
}

void paintCardWash(QPainter& painter, QSizeF size, const CardBackground& background) {
  const double w = size.width();
  const double h = size.height();
  // Must come before the even wash at the end, which would otherwise tint a card meant to stay
  // transparent.
  if (std::holds_alternative<CardTransparentBackground>(background)) return;
  if (std::holds_alternative<CardPhotoBackground>(background)) {
    // The shades leave the band from 40 % to 52 % of the height untouched. On a card 640 high the
    // top shade ends at 256 and the bottom one starts at 332.8.
    QLinearGradient top(0, 0, 0, 0.4 * h);
    top.setColorAt(0.0, cardShade(Qt::black, 0.65));
    top.setColorAt(1.0, cardShade(Qt::black, 0));
    painter.fillRect(QRectF(0, 0, w, 0.4 * h), top);
    QLinearGradient bottom(0, 0.52 * h, 0, h);
    bottom.setColorAt(0.0, cardShade(Qt::black, 0));
    bottom.setColorAt(1.0, cardShade(Qt::black, 0.75));
    painter.fillRect(QRectF(0, 0.52 * h, w, 0.48 * h), bottom);
    return;
  }
  painter.fillRect(QRectF(QPointF(0, 0), size), cardShade(Qt::black, 0.14));
}

// The wash has to come second, since it darkens what is already there. For a transparent card
// neither step paints anything.
void paintCardBackdrop(QPainter& painter, QSizeF size, const CardBackground& background,
                       const QColor& accent, const QColor& accent2) {
  paintCardBackgroundLayer(painter, size, background, accent, accent2);
  paintCardWash(painter, size, background);
}

void paintTransparencyCheckerboard(QPainter& painter, QSizeF size) {
  painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(kCheckerboardBase));
  const QColor cell = cardShade(Qt::white, 0.08);
  int row = 0;
  for (double y = 0; y < size.height(); y += kCheckerCell, ++row) {
    // Odd rows start one cell in, and every row skips every other cell. In a 30x30 box, row 0 has
    // cells at 0 and 24, row 1 one at 12; the cell at 24 is trimmed to 6 wide.
    for (double x = row % 2 == 0 ? 0 : kCheckerCell; x < size.width(); x += 2 * kCheckerCell) {
      painter.fillRect(QRectF(x, y, kCheckerCell, kCheckerCell)
                           .intersected(QRectF(QPointF(0, 0), size)),
                       cell);
    }
  }
}

}  // namespace nolvex
