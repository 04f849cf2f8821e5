#pragma once
// Test helper: small animated WebP pictures made on the spot (frames painted with QPainter,
// each encoded by Qt's WebP writer, then wrapped as the frames of one animation).

#include <QByteArray>
#include <QColor>

namespace nolvex::testing {

// A square animation of frameCount frames: a disc of colour bouncing on a transparent ground,
// with a glyph of text (may be empty) drawn on it. Empty when Qt has no WebP writer.
QByteArray animatedWebp(const QColor& colour, const QString& glyph = {}, int size = 96,
                        int frameCount = 4);

}  // namespace nolvex::testing
