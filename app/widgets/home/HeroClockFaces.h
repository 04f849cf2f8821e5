#pragma once
// The four faces of the idle clock laid out: "minimal", "editorial" (serif), "bold" (the studio
// face: a bold hour and a light minute about a gradient bar) and, for any other style, the glass
// face of frosted split tiles. A face is a list of things to paint in its own coordinates, from
// (0, 0) to its size.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "state/shell/HeroClock.h"
#include "theme/TarpinColors.h"
#include "widgets/home/HeroClockStyle.h"

namespace nolvex {

// What the overlay hands a face.
struct ClockFaceInput {
  ClockTexts texts;
  QColor primary;
  QColor secondary;
  const TarpinColors* colors;  // the glass face's tiles and dots, the studio face's accent
  QString family;              // the app's display family ("Cinzel" is the editorial face's)
};

// One line of text, drawn from the left end of its baseline.
struct ClockRun {
  QString text;
  QFont font;
  QColor color;
  QPointF baseline;
  bool tabular = false;  // digits each in a cell of the widest digit
  bool shadowed = false;
  double width = 0;
};

struct ClockTile {
  QRectF rect;
  HeroClockStyle::TileLook look;
  ClockRun digits;
  std::optional<ClockRun> label;  // the corner label (AM/PM of the hour tile)
};

struct ClockFace {
  QSizeF size;
  std::vector<ClockRun> runs;
  std::vector<ClockTile> tiles;
  std::optional<QRectF> bar;  // the studio face's separator
  QColor barColor;
  std::vector<QRectF> dots;  // the glass face's colon
  QColor dotColor;
};

// The face of the stored style.
ClockFace layoutClockFace(const QString& style, const ClockFaceInput& input);

// A font of the family at a size in logical pixels (a fraction kept), weight and spacing.
QFont clockFont(const QString& family, const HeroClockStyle::RunLook& look);
// The same font for text the clock paints: at its size as shown, with the small-text lift in
// force (the faces' digits are far above the sizes it lifts).
QFont paintedClockFont(const QString& family, const HeroClockStyle::RunLook& look);
// A run of the look's font placed with its box's top-left corner at `at`: the box is the look's
// line height of the size tall (the font's own height without one), the baseline inside it in
// the proportion of the font's ascent. Answers the run; `boxHeight` gets the box's height.
ClockRun placedRun(const QString& text, const QFont& font, const HeroClockStyle::RunLook& look,
                   QColor color, QPointF at, bool tabular, double* boxHeight = nullptr);

}  // namespace nolvex
