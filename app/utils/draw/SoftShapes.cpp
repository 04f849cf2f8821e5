#include "utils/draw/SoftShapes.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace nolvex {

namespace {

// Widest difference, in pixels, between the blur an oval's ends get and the blur asked for.
constexpr double kSoftOvalBlurSlack = 2.0;
constexpr int kSoftEdgeStops = 16;
constexpr int kSoftDiscStops = 32;
constexpr int kSoftDiscChordSamples = 160;
// Up to this σ (as a share of the radius) the rim's curvature does not show and the blurred
// edge is the normal distribution's tail across it; beyond, the whole disc's profile counts.
constexpr double kSoftEdgeOnlySigmaShare = 0.25;

double softEdgeCoverage(double radius, double sigma, double distance) {
  return std::min(1.0, 0.5 * std::erfc((distance - radius) / (std::sqrt(2.0) * sigma)));
}

using SoftDiscProfile = std::array<double, kSoftDiscStops + 1>;

// The coverage at the stops of a disc of radius 1 blurred with σ = share: every disc whose σ is
// that share of its radius has the same profile, stretched. Particles keep their size and blur
// from frame to frame, so the last profiles asked for are kept (per thread, by share).
const SoftDiscProfile& softDiscProfile(double share) {
  struct Entry {
    double share = -1;
    SoftDiscProfile coverage{};
  };
  constexpr size_t kKeptProfiles = 64;
  thread_local std::array<Entry, kKeptProfiles> kept;
  Entry& entry = kept[std::hash<double>{}(share) % kKeptProfiles];
  if (entry.share != share) {
    const double reach = 1 + 3 * share;
    for (int i = 0; i <= kSoftDiscStops; ++i) {
      entry.coverage[static_cast<size_t>(i)] =
          softDiscCoverage(1.0, share, reach * i / kSoftDiscStops);
    }
    entry.share = share;
  }
  return entry.coverage;
}

// Stops of a radial gradient that reaches 3σ past the rim and follows the blurred disc.
QRadialGradient softEdgeGradient(QPointF centre, double radius, const QColor& color, double sigma) {
  const double reach = radius + 3 * sigma;
  QRadialGradient gradient(centre, reach);
  const bool edgeOnly = sigma <= kSoftEdgeOnlySigmaShare * radius;
  const int stops = edgeOnly ? kSoftEdgeStops : kSoftDiscStops;
  const SoftDiscProfile* profile = edgeOnly ? nullptr : &softDiscProfile(sigma / radius);
  for (int i = 0; i <= stops; ++i) {
    const double coverage = profile ? (*profile)[static_cast<size_t>(i)]
                                    : softEdgeCoverage(radius, sigma, reach * i / stops);
    QColor stop = color;
    stop.setAlphaF(static_cast<float>(color.alphaF() * std::min(1.0, coverage)));
    gradient.setColorAt(static_cast<double>(i) / stops, stop);
  }
  return gradient;
}

void fillSoftShapeWith(QPainter& painter, QPointF centre, double rx, double ry,
                       const QBrush& brush) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(brush);
  painter.drawEllipse(centre, rx, ry);
  painter.restore();
}

}  // namespace

double softDiscCoverage(double radius, double sigma, double distance) {
  if (!(radius > 0)) return 0.0;
  if (!(sigma > 1e-6)) return distance <= radius ? 1.0 : 0.0;
  // The Gaussian's mass over the disc: across each chord it integrates in closed form, along
  // the chords it is summed by the midpoint rule.
  const double step = 2 * radius / kSoftDiscChordSamples;
  const double norm = 1.0 / (std::sqrt(2 * std::numbers::pi) * sigma);
  double total = 0;
  for (int i = 0; i < kSoftDiscChordSamples; ++i) {
    const double x = -radius + (i + 0.5) * step;
    const double halfChord = std::sqrt(std::max(0.0, radius * radius - x * x));
    const double across = std::erf(halfChord / (std::numbers::sqrt2 * sigma));
    const double along = norm * std::exp(-(x - distance) * (x - distance) / (2 * sigma * sigma));
    total += along * across * step;
  }
  return std::clamp(total, 0.0, 1.0);
}

void fillSoftCircle(QPainter& painter, QPointF centre, double radius, const QColor& color,
                    double sigma) {
  if (!(radius > 0) || color.alpha() == 0) return;
  if (!(sigma > 0)) {
    fillSoftShapeWith(painter, centre, radius, radius, color);
    return;
  }
  const double reach = radius + 3 * sigma;
  fillSoftShapeWith(painter, centre, reach, reach, softEdgeGradient(centre, radius, color, sigma));
}

void fillSoftOval(QPainter& painter, const QRectF& rect, const QColor& color, double sigma) {
  const double rx = rect.width() / 2;
  const double ry = rect.height() / 2;
  if (!(rx > 0) || !(ry > 0)) return;
  const QPointF centre = rect.center();
  if (rx == ry) {
    fillSoftCircle(painter, centre, rx, color, sigma);
    return;
  }
  if (color.alpha() == 0) return;
  if (!(sigma > 0)) {
    fillSoftShapeWith(painter, centre, rx, ry, color);
    return;
  }
  // The profile runs along the short axis; along the long axis the same gradient is stretched.
  const double shortRadius = std::min(rx, ry);
  const double kx = rx / shortRadius;
  const double ky = ry / shortRadius;
  QBrush brush(softEdgeGradient(centre, shortRadius, color, sigma));
  QTransform stretch;
  stretch.translate(centre.x(), centre.y());
  stretch.scale(kx, ky);
  stretch.translate(-centre.x(), -centre.y());
  brush.setTransform(stretch);
  const double reach = shortRadius + 3 * sigma;
  fillSoftShapeWith(painter, centre, reach * kx, reach * ky, brush);
}

bool softOvalKeepsItsBlur(QSizeF size, double sigma) {
  const double shortSide = std::min(size.width(), size.height());
  const double longSide = std::max(size.width(), size.height());
  if (!(shortSide > 0) || !(sigma > 0)) return true;
  return sigma * (longSide / shortSide - 1.0) <= kSoftOvalBlurSlack;
}

}  // namespace nolvex
