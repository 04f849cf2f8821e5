#pragma once
// The drawing steps of the Dodge Work board, over plain values, and the board's geometry: lanes
// across the height, 600 track units across the width, blocks travelling right to left.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

class QPainter;

namespace nolvex {

struct FallingPiece;

struct LaneBoardGeometry {
  QSizeF size;

  double laneHeight() const;
  double laneCentreY(int lane) const;
  // The x of a point at that distance along a lane.
  double xAt(double distance) const;
  double blockSide() const;
};

// Where a block is drawn: its full square and the eased appearance used as opacity and scale.
struct BlockPlacement {
  QRectF square;
  double k = 0;
};

// None for a block more than a side beyond either edge.
std::optional<BlockPlacement> placeBlock(const LaneBoardGeometry& board, const FallingPiece& piece);

// A hit mark's ring at that life: radius, stroke width and opacity.
struct BurstRing {
  double radius = 0;
  double width = 0;
  double opacity = 0;
};
BurstRing burstRingOf(double size, double life);

void paintLaneDividers(QPainter& painter, const QSizeF& size);
void paintHitZone(QPainter& painter, const QSizeF& size, double centreX, double halfWidth);
void paintGameBlock(QPainter& painter, const QRectF& rect, const QColor& colour, double opacity,
                    double scale);
void paintBurst(QPainter& painter, const QPointF& centre, const QColor& colour, bool good,
                double size, double life);

}  // namespace nolvex
