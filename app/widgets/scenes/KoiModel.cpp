/*
 * Turns a fish number, an area and a time into a pose and an outline, keeping no state between
 * calls. koiMotionAt takes its rhythm from koiTraits and samples koiPathAt at three nearby
 * parameters to get position, heading and bend. Burst, swim phase and bend then shape koiSpine,
 * and koiBodyPath widens that spine by koiHalfWidth along koiNormal and hands the outline to
 * smoothPath.
 */
#include "widgets/scenes/KoiModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "widgets/common/draw/DrawPath.h"
#include "widgets/scenes/KoiLooks.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex::scene {

namespace {

constexpr double kKoiBurstSeconds = 1.6;
constexpr double kKoiTwoPi = 2 * std::numbers::pi;

double koiAngleOf(QPointF v) {
  return std::atan2(v.y(), v.x());
}

}  // namespace

KoiTraits koiTraits(int c, double k) {
  const KoiPondLook& look = kKoiPondLook;
  const double period = 9 + 7 * hash(c, look.periodSeed);
  return {0.045 + 0.02 * hash(c, look.speedSeed), (44 + 20 * hash(c, look.lengthSeed)) * k,
          period, hash(c, look.offsetSeed) * period};
}

// The sines keep the centre within 8 to 92 percent of the width and 14 to 86 percent of the
// height. With frequencies 1 and 1.6 the loop closes after q = 10π.
QPointF koiPathAt(int c, QSizeF size, double q) {
  return {size.width() * (0.5 + 0.42 * std::sin(q + c)),
          size.height() * (0.5 + 0.36 * std::sin(1.6 * q + 2.1 * c))};
}

KoiMotion koiMotionAt(int c, QSizeF size, double t) {
  // The scale affects only the length, which is not used here, so 1 will do.
  const KoiTraits traits = koiTraits(c, 1);
  const double period = traits.burstPeriod;
  const double d = t + traits.burstOffset;
  const double bursts = std::floor(d / period);
  const double tau = wrapInto(d, period);
  const double g = std::clamp(tau / kKoiBurstSeconds, 0.0, 1.0);
  KoiMotion motion{};
  motion.sinceBurst = tau;
  // The sine term gives the surge zero slope at both ends of a burst, so the dart eases in and
  // out. When tau wraps, bursts gains 1 just as g drops from 1 to 0, so the fish does not jump.
  motion.surge = bursts + g - std::sin(kKoiTwoPi * g) / kKoiTwoPi;
  motion.burst = tau < kKoiBurstSeconds ? std::sin(std::numbers::pi * g) : 0.0;
  // The fish cruises at its speed and darts 0.09 further in each burst.
  const double p = traits.speed * t + 1.3 * c + 0.09 * motion.surge;
  const QPointF p0 = koiPathAt(c, size, p);
  const QPointF p1 = koiPathAt(c, size, p + 0.012);
  const QPointF p2 = koiPathAt(c, size, p + 0.03);
  motion.position = p0;
  motion.heading = koiAngleOf(p1 - p0);
  double turn = koiAngleOf(p2 - p1) - motion.heading;
  // Both angles come from atan2, so their difference can be a whole turn off: from 3.1 to -3.1 it
  // is -6.2, corrected here to 0.08. Uncorrected, the clamp below would curl the fish fully the
  // wrong way.
  if (turn > std::numbers::pi) turn -= kKoiTwoPi;
  if (turn < -std::numbers::pi) turn += kKoiTwoPi;
  motion.bend = 3 * std::clamp(turn, -0.6, 0.6);
  // The tail beats steadily and races ahead during a burst.
  motion.swimPhase = 2 * c + 7 * t + 9 * motion.surge;
  return motion;
}

double koiHalfWidth(double u, double bodyUnit) {
  const double r = 0.94 * u + 0.04;
  return (0.95 * std::sin(std::numbers::pi * std::pow(r, 0.62)) + 0.12) * bodyUnit *
         (1 - 0.55 * u * u);
}

KoiSpine koiSpine(double length, double burst, double swimPhase, double bend) {
  const double b = 0.25 * length;
  KoiSpine spine{};
  for (int i = 0; i < kKoiSpinePoints; ++i) {
    const double u = static_cast<double>(i) / (kKoiSpinePoints - 1);
    // A travelling wave, small at the head and full at the tail, curled into the turn.
    spine[static_cast<size_t>(i)] = {
        length * (0.5 - u), (0.55 + 0.9 * burst) * b * (0.06 + 0.94 * u * u) *
                                    std::sin(swimPhase - 3.2 * u) +
                                bend * b * u * u};
  }
  return spine;
}

QPointF koiNormal(const KoiSpine& spine, int i) {
  const int last = kKoiSpinePoints - 1;
  const QPointF d = spine[static_cast<size_t>(std::min(i + 1, last))] -
                    spine[static_cast<size_t>(std::max(i - 1, 0))];
  const double length = std::hypot(d.x(), d.y());
  // Coincident neighbours yield a zero vector instead of a division by zero.
  const double divisor = length > 0 ? length : 1.0;
  return {-d.y() / divisor, d.x() / divisor};
}

DrawPath smoothPath(std::span<const QPointF> points, bool close) {
  DrawPath path;
  if (points.empty()) return path;
  path.moveTo(points[0]);
  // Inner points only pull the curve, which passes through the midpoints between them; two points
  // give just the straight line below.
  for (size_t j = 1; j + 1 < points.size(); ++j) {
    path.quadTo(points[j], (points[j] + points[j + 1]) / 2);
  }
  if (points.size() > 1) path.lineTo(points.back());
  if (close) path.close();
  return path;
}

DrawPath koiBodyPath(const KoiSpine& spine, double length) {
  const double b = 0.25 * length;
  const QPointF nose(0.56 * length, spine[0].y());
  std::vector<QPointF> outline;
  outline.reserve(2 * kKoiSpinePoints + 2);
  // The nose opens and ends the list because smoothPath touches only its first and last points
  // exactly.
  outline.push_back(nose);
  for (int i = 0; i < kKoiSpinePoints; ++i) {
    const double u = static_cast<double>(i) / (kKoiSpinePoints - 1);
    outline.push_back(spine[static_cast<size_t>(i)] + koiHalfWidth(u, b) * koiNormal(spine, i));
  }
  for (int i = kKoiSpinePoints - 1; i >= 0; --i) {
    const double u = static_cast<double>(i) / (kKoiSpinePoints - 1);
    outline.push_back(spine[static_cast<size_t>(i)] - koiHalfWidth(u, b) * koiNormal(spine, i));
  }
  outline.push_back(nose);
  return smoothPath(outline, true);
}

}  // namespace nolvex::scene
