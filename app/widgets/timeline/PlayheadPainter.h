#pragma once
// The playhead: its line across the lanes, the teardrop handle on the ruler strip with the line
// continued below it, and the clock pill at the top of the strip.

#include <QPainter>
#include <QRgb>
#include <QString>

#include "models/timeline/PlayheadLayout.h"
#include "theme/TarpinColors.h"
#include "widgets/timeline/PlayheadMotion.h"

namespace nolvex {

// The line over the lanes, glowing while a task runs; nothing when the playhead is out of view.
void paintPlayheadLine(QPainter& painter, const PlayheadLayout& playhead, double height, QRgb color,
                       bool glow);
// The teardrop and its stem, in ruler-strip coordinates; the teardrop scaled about its centre
// (it swells while the pill is open).
void paintPlayheadHandle(QPainter& painter, const PlayheadLayout& playhead, double rulerHeight,
                         QRgb color, bool glow, double scale);
// The width of the pill that holds the text, its insets included.
double playheadPillWidth(const QString& text);
// The pill centred over the playhead at the top of the strip, as its motion has it now.
void paintPlayheadPill(QPainter& painter, const PlayheadLayout& playhead, const PillLook& pill,
                       const TarpinColors& colors);

}  // namespace nolvex
