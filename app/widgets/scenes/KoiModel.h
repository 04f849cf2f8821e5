#pragma once
// How the koi of the pond swim: each fish's traits, its motion along a looping path with bursts
// of speed, and the body built from a swimming spine. Pure functions of size and scene time.

#include <QPointF>
#include <QSizeF>
#include <array>
#include <span>

namespace nolvex {
class DrawPath;
}

namespace nolvex::scene {

// Spine points from the head (u = 0) to the tail (u = 1).
inline constexpr int kKoiSpinePoints = 17;
using KoiSpine = std::array<QPointF, kKoiSpinePoints>;

// What the hash fixes for koi c on an area whose lengths scale by k = S / 260.
struct KoiTraits {
  double speed;          // path units per second of scene time
  double length;         // pixels
  double burstPeriod;    // seconds
  double burstOffset;    // seconds
};
KoiTraits koiTraits(int c, double k);

// Where koi c is and how it moves at scene time t.
struct KoiMotion {
  double sinceBurst;  // τ: seconds since the last burst began, in [0, period)
  double surge;       // rises by exactly 1 over the first 1.6 s of each burst
  double burst;       // e: 0 → 1 → 0 over a burst, 0 outside it
  QPointF position;
  double heading;     // radians
  double bend;        // β, within ±1.8
  double swimPhase;   // φ
};
KoiMotion koiMotionAt(int c, QSizeF size, double t);

// The looping path of koi c at path parameter q.
QPointF koiPathAt(int c, QSizeF size, double q);

// The half-width of the body at u (0 at the head, 1 at the tail) for the body unit B.
double koiHalfWidth(double u, double bodyUnit);

// The spine in the fish's own frame (origin at its centre, +x toward the head).
KoiSpine koiSpine(double length, double burst, double swimPhase, double bend);
// The unit normal at spine point i (the neighbours' difference turned by a quarter).
QPointF koiNormal(const KoiSpine& spine, int i);

// A smooth path through the points: quadratic pieces through the midpoints, a straight end.
DrawPath smoothPath(std::span<const QPointF> points, bool close = false);

// The closed outline of the body, from the nose down the left side and back up the right.
DrawPath koiBodyPath(const KoiSpine& spine, double length);

}  // namespace nolvex::scene
