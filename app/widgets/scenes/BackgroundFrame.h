#pragma once
// What every painted background shares: the sky gradient across the whole area, elements that
// drift across it and come back, and flashes that rise and fall.

#include <QRgb>
#include <QSizeF>
#include <span>

namespace nolvex {
class DrawCanvas;
}

namespace nolvex::scene {

enum class SkyDirection { topToBottom, topLeftToBottomRight, topRightToBottomLeft };

// Fills the area with a linear gradient of the colours in that direction, clamped beyond its
// ends. The stops are those listed, or evenly spaced when none are listed or their count is not
// that of the colours.
void fillSky(DrawCanvas& canvas, QSizeF size, SkyDirection direction, std::span<const QRgb> colors,
             std::span<const double> stops = {});

// The centre x of drifting element i of a layer with that seed, margin m and speed v (pixels per
// second of scene time) on an area of that width: spread over −m … width + m by the hash, moving
// right, and back at −m once it reaches width + m.
double driftX(int i, int seed, double margin, double speed, double width, double t);

// The strength (0 … 1) of a flash that comes `rate` times a second of scene time and shows in
// the part of each period past the threshold: sin((p − p0)/(1 − p0) × π), 0 outside it.
double flashStrength(double rate, double threshold, double t);

}  // namespace nolvex::scene
