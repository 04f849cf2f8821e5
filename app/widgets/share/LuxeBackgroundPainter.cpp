/*
 * Paints a card background in layers, from the bottom up: a diagonal colour field with glows, a
 * line or dot motif faded around its anchor, grain, a vignette and a sheen. The design index picks
 * the combo of colours, motif and finish, and the seed varies it repeatably. Field and motif draw
 * from one random stream in a fixed order, while the grain has a stream of its own. Geometry is in
 * logical units; the device scale sets the motif layer's resolution and the size and number of
 * grain points.
 */
#include "widgets/share/LuxeBackgroundPainter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "utils/draw/SoftShapes.h"
#include "widgets/share/LuxeDesigns.h"

namespace nolvex {

namespace {

// Stands in for a zero seed: an xorshift generator started at zero yields nothing but zeros.
constexpr std::uint32_t kLuxeZeroSeedState = 0x9e3779b9u;
// Flips seed bits so that the grain starts from another state than the main stream and does not
// replay the draws that placed the glows.
constexpr std::uint32_t kLuxeGrainSeedMask = 0x1b873593u;
constexpr double kLuxeGuillocheStep = 0.02;
constexpr double kLuxeContourStep = 0.05;

struct LuxeGeometry {
  double w;
  double h;
  double shorter;
  double longer;
};

LuxeGeometry luxeGeometryOf(QSizeF size) {
  return {size.width(), size.height(), std::min(size.width(), size.height()),
          std::max(size.width(), size.height())};
}

// Gives a at t = 0 and b at t = 1, alpha included. t is not clamped, so callers keep it between 0
// and 1.
QColor luxeMix(const QColor& a, const QColor& b, double t) {
  auto lerp = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
  return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                          lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

// The painter's device scale: the horizontal scale of its transform times the device's ratio.
double luxeDeviceScale(const QPainter& painter) {
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // The bounds also limit the motif layer's memory: at the top scale of 8, a 360 by 640 card takes
  // 2880 by 5120 pixels.
  return std::clamp(std::abs(painter.worldTransform().m11()) * ratio, 0.5, 8.0);
}

void paintLuxeField(QPainter& painter, const LuxeCombo& combo, const LuxeGeometry& g,
                    Xorshift& random) {
  const LuxePalette& p = combo.palette;
  QLinearGradient field(0, 0, g.w, g.h);
  field.setStops({{0.0, p.base},
                  {0.22, luxeMix(p.base, p.deep, 0.5)},
                  {0.44, p.deep},
                  {0.63, luxeMix(p.deep, p.mid, 0.55)},
                  {0.82, p.mid},
                  {1.0, luxeMix(p.mid, p.base, 0.35)}});
  painter.fillRect(QRectF(0, 0, g.w, g.h), field);

  // The field takes nine numbers from the stream: six positions here, then one radius per glow in
  // the loop. paint() skips the same nine when the field is off, so a change in this count must be
  // made there too. Reordering the draws alters the look of existing seeds.
  const double u1 = random.unit();
  const double u2 = random.unit();
  const double u3 = random.unit();
  const double u4 = random.unit();
  const double u5 = random.unit();
  const double u6 = random.unit();
  struct Glow {
    QPointF at;
    QColor color;
    double opacity;
  };
  const Glow glows[] = {
      {{(0.18 + 0.12 * u1) * g.w, (0.12 + 0.10 * u2) * g.h}, p.mid, 0.2},
      {{(0.82 + 0.12 * u3) * g.w, (0.44 + 0.14 * u4) * g.h}, p.metal, 0.12},
      {{(0.34 + 0.16 * u5) * g.w, (0.88 + 0.08 * u6) * g.h}, p.highlight, 0.1},
  };
  for (const Glow& glow : glows) {
    // The radius follows the width alone: a draw of 0.5 on a card 360 wide gives 0.74 * 360 =
    // 266.4.
    const double radius = (0.62 + 0.24 * random.unit()) * g.w;
    QColor color = glow.color;
    color.setAlphaF(static_cast<float>(glow.opacity));
    fillSoftCircle(painter, glow.at, radius, color, 0.62 * radius);
  }
}

class LuxeMotifStroker {
 public:
  LuxeMotifStroker(QPainter& painter, bool emboss) : painter_(painter), emboss_(emboss) {}

  // Embossed: a dark copy down-right and a light copy up-left under the stroke itself.
  void stroke(const QPainterPath& path, const QColor& color, double opacity, double width) {
    if (emboss_) {
      // The copies go first so that the real stroke covers their middle and leaves them showing at
      // its edges. At opacity 0.2 they get 0.16 and 0.1. The half-unit offsets turn and scale with
      // the motif.
      strokeAt(path.translated(0.5, 0.5), Qt::black, 0.8 * opacity, width);
      strokeAt(path.translated(-0.5, -0.5), Qt::white, 0.5 * opacity, width);
    }
    strokeAt(path, color, opacity, width);
  }

 private:
  void strokeAt(const QPainterPath& path, const QColor& color, double opacity, double width) {
    QColor shade = color;
    shade.setAlphaF(static_cast<float>(opacity));
    // Drawn as polylines: the raster engine strokes those much faster than a general path.
    painter_.setPen(QPen(shade, width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter_.setBrush(Qt::NoBrush);
    // A polyline does not close itself. Closed subpaths still come out whole, because their
    // polygon ends on its starting point.
    for (const QPolygonF& line : path.toSubpathPolygons()) painter_.drawPolyline(line);
  }

  QPainter& painter_;
  bool emboss_;
};

// Replaces the colour's own alpha rather than multiplying it.
QColor luxeShade(const QColor& color, double opacity) {
  QColor shade = color;
  shade.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return shade;
}

void drawLuxeGuilloche(QPointF anchor, const LuxeGeometry& g,
                       const QColor& color, double o, LuxeMotifStroker& stroker) {
  // Eleven turns. The radius swings 142/11 times per turn, which makes 142 whole waves in all, so
  // the curve meets its start only at the end and its turns weave through one another.
  const double limit = 22 * std::numbers::pi;
  for (int ring = 0; ring < 3; ++ring) {
    // The three bands are 0.12 of the shorter side wide with gaps of 0.05. At 360, the first runs
    // from 79.2 to 122.4, so m = 100.8 and d = 21.6.
    const double inner = (0.22 + 0.17 * ring) * g.shorter;
    const double outer = (0.34 + 0.17 * ring) * g.shorter;
    const double m = (inner + outer) / 2;
    const double d = (outer - inner) / 2;
    QPainterPath path;
    for (int step = 0;; ++step) {
      const double t = step * kLuxeGuillocheStep;
      if (t >= limit) break;
      const double r = m + d * std::sin(t * 142.0 / 11.0);
      const QPointF point = anchor + QPointF(std::cos(t) * r, std::sin(t) * r);
      if (step == 0) {
        path.moveTo(point);
      } else {
        path.lineTo(point);
      }
    }
    stroker.stroke(path, color, o, 0.6);
  }
}

void drawLuxeQuilted(QPainter& painter, const LuxeCombo& combo, const LuxeGeometry& g, double o) {
  const double k = 28 * combo.scale;
  painter.setPen(QPen(luxeShade(combo.palette.highlight, o), 0.7));
  painter.setBrush(Qt::NoBrush);
  // Each diagonal moves g.h sideways on its way down, so the loop starts g.h left of the card to
  // reach its lower left corner.
  for (double b = -g.h; b < g.w + g.h; b += k) {
    painter.drawLine(QPointF(b, 0), QPointF(b + g.h, g.h));
    painter.drawLine(QPointF(b + g.h, 0), QPointF(b, g.h));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(luxeShade(combo.palette.highlight, std::min(1.6 * o, kLuxeMotifOpacityCap)));
  int row = 0;
  for (double y = 0; y < g.h + k; y += k, ++row) {
    // Odd rows move by half a cell, which staggers the dots; x starts one cell early so that the
    // shift leaves no gap at the left.
    const double shift = row % 2 == 1 ? k / 2 : 0.0;
    for (double x = -k; x < g.w + k; x += k) {
      painter.drawEllipse(QPointF(x + shift, y), 1.1, 1.1);
    }
  }
}

void drawLuxeMicroDot(QPainter& painter, const LuxeCombo& combo, QPointF anchor,
                      const LuxeGeometry& g, double o) {
  const double k = 7 * combo.scale;
  const double peak = std::min(1.5 * o, kLuxeMotifOpacityCap);
  painter.setPen(Qt::NoPen);
  int row = 0;
  for (double y = 0; y < g.h + k; y += k, ++row) {
    const double shift = row % 2 == 1 ? k / 2 : 0.0;
    for (double x = -k; x < g.w + k; x += k) {
      const QPointF point(x + shift, y);
      const QPointF apart = point - anchor;
      // Distance from the anchor as a share of the longer side. At e = 0.5 the radius is 0.8875
      // and the opacity 0.75 of the peak; from e = 1 on, the radius stays at 0.25 and the dot is
      // fully transparent.
      const double e = std::clamp(std::hypot(apart.x(), apart.y()) / g.longer, 0.0, 1.0);
      const double radius = 1.1 - 0.85 * e * e;
      painter.setBrush(luxeShade(combo.palette.highlight, (1 - e * e) * peak));
      painter.drawEllipse(point, radius, radius);
    }
  }
}

void drawLuxeContour(QPointF anchor, const LuxeGeometry& g, const QColor& color, double o,
                     LuxeMotifStroker& stroker) {
  // Rings lie 11 units apart, out to about 0.62 of the longer side: 640 gives 36 rings.
  const int rings = static_cast<int>(std::lround(g.longer / 11 * 0.62));
  const double limit = 2 * std::numbers::pi + kLuxeContourStep;
  for (int ring = 0; ring < rings; ++ring) {
    QPainterPath path;
    for (int step = 0;; ++step) {
      const double t = step * kLuxeContourStep;
      if (t > limit + 1e-9) break;
      // The waves run 3 and 7 whole times per turn, so a ring joins up with itself. Together they
      // move the radius by at most 4.5, which keeps the innermost ring, based on 24, clear of the
      // anchor. The small phase shift per ring makes the waves drift outwards without neighbouring
      // rings touching.
      const double r = 11.0 * ring + 24 + 3 * std::sin(3 * t + 0.4 * ring) +
                       1.5 * std::sin(7 * t + 0.9 * ring);
      const QPointF point = anchor + QPointF(std::cos(t) * r, std::sin(t) * r);
      if (step == 0) {
        path.moveTo(point);
      } else {
        path.lineTo(point);
      }
    }
    path.closeSubpath();
    stroker.stroke(path, color, o, 0.7);
  }
}

void drawLuxeLattice(QPainter& painter, const LuxeCombo& combo, const LuxeGeometry& g, double o) {
  const double k = 22 * combo.scale;
  const double radius = 0.32 * k;
  QPen pen(luxeShade(combo.palette.highlight, o), 0.8);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Angles run clockwise on screen from 150° through 240°; Qt counts them the other way.
  constexpr int kLatticeStart = -150 * 16;
  // Qt takes sixteenths of a degree. The arc runs from lower left over the top to lower right,
  // leaving 120° open at the bottom.
  constexpr int kLatticeSweep = -240 * 16;
  int row = 0;
  for (double y = -k; y < g.h + k; y += k, ++row) {
    const double shift = row % 2 == 1 ? k / 2 : 0.0;
    for (double x = -k; x < g.w + k; x += k) {
      // Two overlapping arcs per cell. The outer edges lie at 0.18k + 0.32k = 0.5k, so
      // neighbouring pairs in a row just touch.
      for (const double e : {-0.18 * k, 0.18 * k}) {
        const QPointF centre(x + shift + e, y);
        painter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                        kLatticeStart, kLatticeSweep);
      }
    }
  }
}

// The motif gets an image of its own because the fade below erases by alpha; done straight on the
// card, it would erase the field as well.
void paintLuxeMotifLayer(QPainter& painter, const LuxeCombo& combo, const LuxeGeometry& g,
                         Xorshift& random, double deviceScale) {
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(g.w * deviceScale))),
                     std::max(1, static_cast<int>(std::ceil(g.h * deviceScale))));
  QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto it.
  layer.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the image is drawn onto the card.
    QPainter layerPainter(&layer);
    layerPainter.setRenderHint(QPainter::Antialiasing);
    layerPainter.scale(deviceScale, deviceScale);
    paintLuxeMotif(layerPainter, combo, QSizeF(g.w, g.h), random);
    const QPointF anchor(combo.anchor.x() * g.w, combo.anchor.y() * g.h);
    // On a card whose shorter side is 360 the fade reaches zero at 414 units and is full up to
    // about 33. paintLuxeMotif has restored the transform by now, so the fade is not rotated or
    // scaled with the motif.
    QRadialGradient fade(anchor, 1.15 * g.shorter);
    fade.setColorAt(0.0, Qt::white);
    fade.setColorAt(0.08, Qt::white);
    fade.setColorAt(1.0, QColor(255, 255, 255, 0));
    // DestinationIn keeps the layer's colours and multiplies them by the gradient's alpha; the
    // white itself does not show.
    layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    layerPainter.fillRect(QRectF(0, 0, g.w, g.h), fade);
  }
  painter.drawImage(QRectF(0, 0, g.w, g.h), layer);
}

void paintLuxeGrain(QPainter& painter, const LuxeGeometry& g, std::int64_t seed, double strength,
                    double deviceScale) {
  Xorshift random(luxeGrainSeed(seed));
  // One point per 42 device pixels in each pass, so the density looks the same at any scale. A 360
  // by 640 card at scale 3 gets 2073600 / 42, or 49371 points.
  const auto count =
      static_cast<std::size_t>(std::llround(g.w * g.h * deviceScale * deviceScale / 42));
  std::vector<QPointF> points(count);
  const struct {
    QColor color;
    double opacity;
  } passes[] = {{Qt::white, 0.55}, {Qt::black, 0.75}, {Qt::white, 0.55}};
  for (const auto& pass : passes) {
    for (QPointF& point : points) {
      // Separate statements fix x before y; as arguments of one call, their order would be up to
      // the compiler.
      const double x = random.unit() * g.w;
      const double y = random.unit() * g.h;
      point = QPointF(x, y);
    }
    // One device pixel wide whatever the scale, with square caps so that a point becomes a small
    // square.
    QPen pen(luxeShade(pass.color, pass.opacity * strength), 1.0 / deviceScale);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawPoints(points.data(), static_cast<int>(points.size()));
  }
}

void paintLuxeVignette(QPainter& painter, const LuxeGeometry& g, double strength) {
  // Centred a little up and left, so the lower right darkens most. With a longer side of 640 the
  // radius is 499.2, and the inner half stays clear.
  QRadialGradient vignette(QPointF(0.42 * g.w, 0.42 * g.h), 0.78 * g.longer);
  vignette.setColorAt(0.0, QColor(0, 0, 0, 0));
  vignette.setColorAt(0.5, QColor(0, 0, 0, 0));
  vignette.setColorAt(1.0, luxeShade(Qt::black, strength));
  painter.fillRect(QRectF(0, 0, g.w, g.h), vignette);
  fillSoftCircle(painter, QPointF(0.88 * g.w, 0.12 * g.h), 0.5 * g.w, luxeShade(Qt::white, 0.05),
                 0.4 * g.w);
}

void paintLuxeSheen(QPainter& painter, const LuxeGeometry& g) {
  struct Band {
    double centre;
    double peak;
    double half;
  };
  const QColor clear(255, 255, 255, 0);
  // Plus adds light to what is there, so the bands brighten the card without veiling it in grey.
  painter.setCompositionMode(QPainter::CompositionMode_Plus);
  for (const Band band : {Band{0.36, 0.14, 0.1}, Band{0.72, 0.05, 0.16}}) {
    QLinearGradient sheen(QPointF(0, 0.2 * g.h), QPointF(g.w, 0.8 * g.h));
    auto at = [](double position) { return std::clamp(position, 0.0, 1.0); };
    // The first band has its stops at 0.26, 0.325, 0.36, 0.395 and 0.46, rising through 0.049 to
    // 0.14 and back. The low shoulders give it a narrow bright core with soft sides.
    sheen.setColorAt(at(band.centre - band.half), clear);
    sheen.setColorAt(at(band.centre - 0.35 * band.half), luxeShade(Qt::white, 0.35 * band.peak));
    sheen.setColorAt(band.centre, luxeShade(Qt::white, band.peak));
    sheen.setColorAt(at(band.centre + 0.35 * band.half), luxeShade(Qt::white, 0.35 * band.peak));
    sheen.setColorAt(at(band.centre + band.half), clear);
    painter.fillRect(QRectF(0, 0, g.w, g.h), sheen);
  }
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace

std::uint32_t luxeMainSeed(std::int64_t seed) {
  // Only the low 32 bits count, so seeds that differ by a multiple of 2^32 give the same card.
  // Negative seeds wrap through the unsigned cast.
  const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(seed) & 0xFFFFFFFFu);
  return low == 0 ? kLuxeZeroSeedState : low;
}

std::uint32_t luxeGrainSeed(std::int64_t seed) {
  const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(seed) & 0xFFFFFFFFu);
  const std::uint32_t mixed = low ^ kLuxeGrainSeedMask;
  // Zero comes up here when the low bits equal the mask, not when the seed is zero.
  return mixed == 0 ? kLuxeZeroSeedState : mixed;
}

void paintLuxeMotif(QPainter& painter, const LuxeCombo& combo, QSizeF size, Xorshift& random) {
  const LuxeGeometry g = luxeGeometryOf(size);
  const double o = std::min(combo.opacity, kLuxeMotifOpacityCap);
  const QPointF anchor(combo.anchor.x() * g.w, combo.anchor.y() * g.h);
  // Both numbers are drawn for whichever motif follows. They vary the scale by up to 5 percent and
  // the angle by up to 6 degrees either way; 0.5 leaves both as the combo has them.
  const double u1 = random.unit();
  const double u2 = random.unit();
  const double s = combo.scale * (0.95 + 0.1 * u1);
  const double angle = combo.angle + 12 * u2 - 6;
  painter.save();
  // Moving to the anchor and back makes it the fixed point of the turn and the scaling. The motifs
  // built on cells also use combo.scale for their cell size, so it affects their spacing twice.
  painter.translate(anchor);
  painter.rotate(angle);
  painter.scale(s, s);
  painter.translate(-anchor);
  LuxeMotifStroker stroker(painter, combo.finish.emboss);
  switch (combo.motif) {
    case LuxeMotif::guilloche:
      drawLuxeGuilloche(anchor, g, combo.palette.highlight, o, stroker);
      break;
    case LuxeMotif::quilted:
      drawLuxeQuilted(painter, combo, g, o);
      break;
    case LuxeMotif::microDot:
      drawLuxeMicroDot(painter, combo, anchor, g, o);
      break;
    case LuxeMotif::contour:
      drawLuxeContour(anchor, g, combo.palette.highlight, o, stroker);
      break;
    case LuxeMotif::lattice:
      drawLuxeLattice(painter, combo, g, o);
      break;
  }
  painter.restore();
}

LuxeBackgroundPainter::LuxeBackgroundPainter(int designIndex, std::int64_t seed)
    : designIndex_(designIndex), seed_(seed) {}

void LuxeBackgroundPainter::paint(QPainter& painter) const {
  QPaintDevice* device = painter.device();
  if (!device) return;
  // Images and pixmaps measure themselves in pixels, widgets in logical units.
  const bool pixelDevice =
      device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap;
  const double ratio = pixelDevice ? device->devicePixelRatioF() : 1.0;
  const QSizeF deviceSize(device->width() / ratio, device->height() / ratio);
  // Undoes the painter's transform: an image of 1080 by 1920 at ratio 1 under a scale of 3 gives
  // 360 by 640. Only the size is used, so the card starts at the painter's own origin.
  const QRectF logical =
      painter.worldTransform().inverted().mapRect(QRectF(QPointF(0, 0), deviceSize));
  paint(painter, logical.size());
}

void LuxeBackgroundPainter::paint(QPainter& painter, QSizeF size) const {
  if (size.isEmpty()) return;
  const LuxeCombo& combo = luxeComboAt(designIndex_);
  const LuxeGeometry g = luxeGeometryOf(size);
  const double deviceScale = luxeDeviceScale(painter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Intersecting keeps any clip the caller has set.
  painter.setClipRect(QRectF(0, 0, g.w, g.h), Qt::IntersectClip);
  Xorshift random(luxeMainSeed(seed_));
  if (steps.field) {
    paintLuxeField(painter, combo, g, random);
  } else {
    // Uses up the nine numbers the field would have drawn, so the motif looks the same with or
    // without it.
    for (int i = 0; i < 9; ++i) random.unit();
  }
  if (steps.motif) paintLuxeMotifLayer(painter, combo, g, random, deviceScale);
  if (steps.grain) paintLuxeGrain(painter, g, seed_, combo.finish.grain, deviceScale);
  if (steps.vignette && combo.finish.vignette > 0) {
    paintLuxeVignette(painter, g, combo.finish.vignette);
  }
  if (steps.sheen && combo.finish.sheen) paintLuxeSheen(painter, g);
  painter.restore();
}

bool LuxeBackgroundPainter::shouldRepaint(const LuxeBackgroundPainter& previous) const {
  // Compares design ids rather than indexes, so two indexes that lead to the same design need no
  // repaint.
  return luxeComboAt(designIndex_).id != luxeComboAt(previous.designIndex_).id ||
         seed_ != previous.seed_;
}

}  // namespace nolvex
