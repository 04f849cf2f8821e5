/*
 * Draws one frame of a demo by turning the loop position into staggered phases, each of which
 * drives a size, an offset or an opacity. The function at the end picks the scene from the
 * painter's demo, and the scene then draws from back to front, so the order of calls decides what
 * covers what. Scenes mix DemoPainter's helpers with direct QPainter calls, and the direct calls
 * set the pen and brush they need beforehand. The tables of names and colours are constant, so
 * frames can share them.
 */
#include "widgets/onboarding/TourScenes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>

#include "theme/ColorMath.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/onboarding/DemoPainter.h"
#include "widgets/onboarding/TourDemoStyle.h"

namespace nolvex {
namespace {

namespace Style = TourDemoStyle;

QColor demoColour(QRgb colour, double alpha = 1) { return withAlphaF(colour, alpha); }

// A smooth step of t from a to b, as the painter's phase.
double sceneStep(const DemoPainter& d, double a, double b) { return d.p(a, b); }

// std::fmod keeps the sign of x, so a negative remainder is moved up by m: x = -3 with m = 10
// gives 7. m must be above zero.
double positiveMod(double x, double m) {
  const double r = std::fmod(x, m);
  return r < 0 ? r + m : r;
}

// The round cap reaches half the width past both ends. The pen stays set on the painter
// afterwards, so the next shape has to choose its own.
void strokeLine(QPainter& pen, QPointF from, QPointF to, const QColor& colour, double width) {
  QPen line(colour);
  line.setWidthF(width);
  line.setCapStyle(Qt::RoundCap);
  pen.setPen(line);
  pen.drawLine(from, to);
}

// The line grows from the left margin, and each mark pops up once the line's tip has passed it.
void paintHello(DemoPainter& d) {
  QPainter& pen = d.painter();
  const double w = d.width();
  const double a = d.p(0.04, 0.6);
  const double y = 0.62 * d.height();
  strokeLine(pen, {16, y}, {16 + (w - 32) * a, y}, demoColour(d.colours().accent), 3);
  static const std::array<QString, 4> kNames{"School", "First job", "Trip", "Today"};
  static const std::array<QRgb, 4> kColours{Style::kBlue, Style::kGreen, Style::kAmber,
                                            Style::kPink};
  for (int i = 0; i < 4; ++i) {
    // Marks sit at 0.1, 0.32, 0.54 and 0.76 of the line. Each grows over the next 0.12 of the
    // line's progress, so the last is full at 0.88, before the line is complete.
    const double f = 0.1 + 0.22 * i;
    const double c = std::clamp((a - f) / 0.12, 0.0, 1.0);
    if (c <= 0) continue;
    const double x = 16 + f * (w - 32);
    pen.setPen(Qt::NoPen);
    pen.setBrush(DemoPainter::fill(demoColour(kColours[i])));
    pen.drawEllipse(QPointF(x, y), 6 * c, 6 * c);
    // The label rises with c, from 18 to 44 above the line. At full height its lower edge is 20
    // above the line and clears the dot of radius 6.
    d.block(QRectF(x - 28, y - 18 - 26 * c, 66, 24), kColours[i], kNames[i], c);
  }
}

// Three steps follow one another: the block is drawn out to the right, the pointer's flag drops,
// and the title is typed into the finished block.
void paintCreate(DemoPainter& d) {
  d.timeline();
  const double w = d.width();
  const double t = d.t();
  const double a = d.p(0.14, 0.5);
  const QRectF block(0.2 * w, 46, 0.42 * w * a, 34);
  d.block(block, d.colours().accent);
  // "Morning run" has 11 characters, typed evenly between t = 0.54 and 0.74. At t = 0.64 the value
  // is 5.5, so five letters show. The clamp keeps the count at 0 before and 11 after.
  const int n = static_cast<int>(std::floor(std::clamp((t - 0.54) / 0.2 * 11, 0.0, 11.0)));
  if (n > 0) {
    d.text(QStringLiteral("Morning run").left(n), {0.2 * w + 9, 56},
           demoColour(DemoPainter::on(d.colours().accent)), 12, Style::kTextMaxWidth, 700);
  }
  // The pointer sits on the block's right edge and so moves with it as it grows. The flag's span
  // is slightly wider than the growth phase, from 0.14 to 0.5.
  d.pointer({block.right(), 62}, t > 0.1 && t < 0.52);
}

// A block is first moved and then stretched. The phases do not overlap, so its width is fixed
// while it moves and its left edge is fixed while it stretches.
void paintResize(DemoPainter& d) {
  d.timeline();
  QPainter& pen = d.painter();
  const double w = d.width();
  const double t = d.t();
  const double a = d.p(0.12, 0.38);
  const double b = d.p(0.54, 0.78);
  d.block(QRectF(QPointF(0.06 * w, 88), QPointF(0.28 * w, 116)), Style::kGreen,
          QStringLiteral("Email"));
  // The left edge goes from 0.1 to 0.38 of the width, then the block widens from 0.26 to 0.46 of
  // it. The right edge ends at 0.84 and stays on the canvas.
  const QRectF design((0.1 + 0.28 * a) * w, 42, (0.26 + 0.2 * b) * w, 36);
  d.block(design, Style::kBlue, QStringLiteral("Design"));
  const QPointF edge(design.right(), design.center().y());
  if (t > 0.46) {
    pen.setPen(Qt::NoPen);
    pen.setBrush(DemoPainter::fill(Qt::white));
    pen.drawRoundedRect(QRectF(edge.x() - 2.5, edge.y() - 10, 5, 20), 3, 3);
  }
  // Between the move and the stretch the pointer slides from the block's centre to its right edge.
  // Both points come from the current rectangle, so the pointer stays attached to the block
  // throughout.
  const double travel = d.p(0.4, 0.52);
  d.pointer(design.center() + (edge - design.center()) * travel,
            (t > 0.1 && t < 0.4) || (t > 0.53 && t < 0.8));
}

// Mixes the four edges separately: f = 0 gives the first rectangle and f = 1 the second. f is not
// clamped, so a value outside that range would overshoot.
QRectF lerpRect(const QRectF& from, const QRectF& to, double f) {
  const auto mix = [f](double x, double y) { return x + (y - x) * f; };
  return QRectF(QPointF(mix(from.left(), to.left()), mix(from.top(), to.top())),
                QPointF(mix(from.right(), to.right()), mix(from.bottom(), to.bottom())));
}

// A small block grows into a page, whose rows and sketch then appear. The contents are placed from
// the current rectangle r, so they follow it through the last part of the growth.
void paintPage(DemoPainter& d) {
  d.timeline();
  QPainter& pen = d.painter();
  const double w = d.width();
  const double t = d.t();
  const QRectF small(QPointF(0.3 * w, 52), QPointF(0.58 * w, 86));
  const QRectF page(QPointF(0.12 * w, 10), QPointF(0.88 * w, d.height() - 10));
  const double b = d.p(0.24, 0.42);
  const QRectF r = lerpRect(small, page, b);
  // The block's title is dropped early in the growth, well before the page's own heading appears
  // at b > 0.8, so the two are never shown together.
  d.block(r, lerpRgb(Style::kPink, Style::kPaper, b),
          b < 0.2 ? std::optional<QString>(QStringLiteral("Trip")) : std::nullopt);
  if (b > 0.8) {
    const double left = r.left();
    const double top = r.top();
    d.text(QStringLiteral("Trip to Kyoto"), {left + 14, top + 10}, demoColour(Style::kPageInk), 13,
           Style::kTextMaxWidth, 700);
    static const std::array<QString, 3> kRows{"Book the train", "Pack a raincoat",
                                              "Garden at 9:00"};
    for (int i = 0; i < 3; ++i) {
      // Rows start 0.1 of the loop apart: 0.46, 0.56 and 0.66, each taking 0.1 to appear.
      const double rowIn = sceneStep(d, 0.46 + 0.1 * i, 0.56 + 0.1 * i);
      if (rowIn <= 0) continue;
      const double y = top + 34 + 20 * i;
      QPen box(demoColour(Style::kPink));
      box.setWidthF(1.4);
      pen.setPen(box);
      pen.setBrush(Qt::NoBrush);
      pen.drawRoundedRect(QRectF(left + 14, y + 2, 11, 11), 3, 3);
      // Only the first two rows are ticked, and only when their text has nearly faded in. The
      // third stays open.
      if (i < 2 && rowIn > 0.9) {
        QPen tick(demoColour(Style::kPink));
        tick.setWidthF(1.8);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        pen.setPen(tick);
        const QPointF mark[] = {{left + 16, y + 7.5}, {left + 19, y + 10.5}, {left + 23.5, y + 4.5}};
        pen.drawPolyline(mark, 3);
      }
      d.text(kRows[i], {left + 33, y}, demoColour(Style::kPageInk, rowIn), 11);
    }
    const double s = d.p(0.6, 0.86);
    const double x = r.right() - 92;
    const double y = top + 36;
    QPainterPath sketch({x, y + 44});
    sketch.quadTo({x + 26, y}, {x + 44, y + 30});
    sketch.quadTo({x + 60, y + 8}, {x + 78, y + 44});
    // At s = 0 every sampled point would be the path's start, so nothing is drawn until the phase
    // has begun.
    if (s > 0) {
      // The first s of the path's length, sampled along it.
      QPainterPath drawn(sketch.pointAtPercent(0));
      // The number of pieces is the same at any s, so they are short at first and lengthen: at s =
      // 0.5 each covers 1/96 of the whole path.
      const int steps = 48;
      for (int k = 1; k <= steps; ++k) drawn.lineTo(sketch.pointAtPercent(s * k / steps));
      QPen ink(demoColour(Style::kBlue));
      ink.setWidthF(2);
      ink.setCapStyle(Qt::RoundCap);
      ink.setJoinStyle(Qt::RoundJoin);
      pen.setPen(ink);
      pen.setBrush(Qt::NoBrush);
      pen.drawPath(drawn);
      pen.setPen(Qt::NoPen);
      pen.setBrush(DemoPainter::fill(demoColour(Style::kAmber)));
      pen.drawEllipse(QPointF(x + 62, y + 4), 7 * s, 7 * s);
    }
  }
  // The pointer stays where the small block was and disappears halfway through the growth.
  if (b < 0.5) d.pointer(small.center(), t > 0.18 && t < 0.26);
}

void paintZoom(DemoPainter& d) {
  const double w = d.width();
  const double t = d.t();
  // The zoom runs out and back. The halves meet at t = 0.5, where the first phase has ended at 1
  // and the second has not begun, so there is no jump.
  const double a = t < 0.5 ? d.p(0.14, 0.46) : 1 - d.p(0.56, 0.86);
  // The factor 2.99 keeps a = 1 at level 2 instead of 3. The level changes near a = 0.33 and a =
  // 0.67, and it picks both the axis labels and the pill's name.
  const int level = std::clamp(static_cast<int>(std::floor(2.99 * a)), 0, 2);
  static const std::array<QStringList, 3> kLabels{QStringList{"9", "10", "11", "12"},
                                                  QStringList{"Mon", "Tue", "Wed", "Thu"},
                                                  QStringList{"Jan", "Apr", "Jul", "Oct"}};
  static const std::array<QString, 3> kNames{"Today", "This week", "This year"};
  d.timeline(kLabels[level]);
  // Between 3 and 18 blocks share the full width, so zooming out makes them narrower: at a = 0.4,
  // k is 6 and each of the nine slots is w / 9.
  const int k = static_cast<int>(std::lround(15 * a));
  const double slot = w / (k + 3);
  static const std::array<QRgb, 4> kColours{Style::kBlue, Style::kGreen, Style::kPink,
                                            Style::kAmber};
  for (int i = 0; i < k + 3; ++i) {
    // Rows repeat every three blocks and colours every four, so the same pairing returns only
    // after twelve. Widths of 0.7 to 0.9 of a slot depend on the row.
    d.block(QRectF(i * slot + 3, 32 + 24 * (i % 3), (0.7 + 0.1 * (i % 3)) * slot, 19),
            kColours[i % 4]);
  }
  const QRectF pill(w / 2 - 42, d.height() - 14 - 10, 84, 20);
  d.fillRounded(pill, 10, demoColour(d.colours().accent));
  d.text(kNames[level], {pill.left() + 14, pill.top() + 3},
         demoColour(DemoPainter::on(d.colours().accent)), 11, Style::kTextMaxWidth, 700);
}

// The pointer picks the second tool, travels down to the block and splits it. The split starts at
// 0.4, just as the pointer's journey ends.
void paintTools(DemoPainter& d) {
  const double w = d.width();
  const double t = d.t();
  const double a = d.p(0.4, 0.56);
  const double left = 0.12 * w;
  const double right = 0.88 * w;
  const double m = 0.5 * w;
  // Until the split starts there is one block with one title. After that two halves draw back from
  // the middle, leaving a gap of 24 * a between them.
  if (a <= 0) {
    d.block(QRectF(QPointF(left, 64), QPointF(right, 100)), Style::kGreen,
            QStringLiteral("Deep work"));
  } else {
    d.block(QRectF(QPointF(left, 64), QPointF(m - 12 * a, 100)), Style::kGreen,
            QStringLiteral("Deep work"));
    d.block(QRectF(QPointF(m + 12 * a, 64), QPointF(right, 100)), Style::kAmber,
            QStringLiteral("After a break"));
  }
  const QRectF bar(m - 90, 24 - 16, 180, 32);
  d.fillRounded(bar, 10, demoColour(d.colours().muted, 0.2));
  static const std::array<QString, 5> kGlyphs{"north_west", "content_cut", "call_split",
                                              "push_pin", "undo"};
  // The selection changes at 0.22, the middle of the pointer's first flagged span, from 0.18 to
  // 0.26.
  const int selected = t <= 0.22 ? 0 : 1;
  constexpr double kGlyph = 17;
  for (int i = 0; i < 5; ++i) {
    const QPointF centre(bar.left() + 22 + 34 * i, bar.center().y());
    QRgb ink = d.colours().ink;
    if (i == selected) {
      d.fillRounded(QRectF(centre.x() - 14, centre.y() - 13, 28, 26), 7,
                    demoColour(d.colours().accent));
      ink = DemoPainter::on(d.colours().accent);
    }
    drawIconGlyph(d.painter(), kGlyphs[i], centre - QPointF(kGlyph / 2, kGlyph / 2), kGlyph,
                  demoColour(ink));
  }
  // 56 is 22 + 34, the centre of the second glyph in the bar. The end point is midway between the
  // block's top at 64 and its bottom at 100, where the split opens.
  const QPointF from(bar.left() + 56, bar.center().y());
  const QPointF to(m, 82);
  d.pointer(from + (to - from) * d.p(0.26, 0.4),
            std::abs(t - 0.22) <= 0.04 || std::abs(t - 0.42) <= 0.04);
}

// Two is the least width, not the greatest: 5 gives "05", while a longer number is kept whole.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// One phase drives the ring, the clock and the streak, so they advance together and stand still
// from 0.85 to the end of the loop.
void paintTop(DemoPainter& d) {
  QPainter& pen = d.painter();
  const double w = d.width();
  const double a = d.p(0.1, 0.85);
  const QPointF c(0.24 * w, d.height() / 2);
  const QRectF ring(c.x() - 36, c.y() - 36, 72, 72);
  // fromRgba keeps the alpha stored in the colour, where demoColour would pass its own.
  QPen track(QColor::fromRgba(d.colours().grid));
  track.setWidthF(6);
  pen.setPen(track);
  pen.setBrush(Qt::NoBrush);
  pen.drawEllipse(ring);
  if (a > 0) {
    QPen arc(demoColour(d.colours().accent));
    arc.setWidthF(6);
    arc.setCapStyle(Qt::RoundCap);
    pen.setPen(arc);
    // Qt counts angles anticlockwise from three o'clock in sixteenths of a degree.
    pen.drawArc(ring, 90 * 16, -static_cast<int>(std::lround(a * 360 * 16)));
  }
  // The clock counts down from 1500 seconds, 25:00. At a = 0.5 there are 750 left, shown as 12:30.
  // The total is rounded before it is split, so the seconds cannot reach 60.
  const int s = static_cast<int>(std::lround((1 - a) * 1500));
  d.text(twoDigits(s / 60) + ':' + twoDigits(s % 60), c - QPointF(20, 9),
         demoColour(d.colours().ink), 15, Style::kTextMaxWidth, 700);
  const double x0 = 0.48 * w;
  d.text(QStringLiteral("Streak"), {x0, 22}, demoColour(d.colours().muted), 11);
  // Seven squares and six gaps of 5 have to fit in x0, 0.48 of the width. Starting at x0 they end
  // by 0.96 of it, and on a wide canvas 24 caps their side.
  const double q = std::min(24.0, (x0 - 30) / 7);
  for (int i = 0; i < 7; ++i) {
    const QRgb colour = a > i / 7.0 ? Style::kGreen : d.colours().grid;
    d.fillRounded(QRectF(x0 + i * (q + 5), 42, q, q), 5, QColor::fromRgba(colour));
  }
  d.text(QString::number(static_cast<int>(std::floor(7 * a))) + QStringLiteral(" days"), {x0, 78},
         demoColour(d.colours().ink), 17, Style::kTextMaxWidth, 700);
}

// The query is typed first, ending at t = 0.33, and the results start to arrive at 0.34.
void paintSearch(DemoPainter& d) {
  QPainter& pen = d.painter();
  const double w = d.width();
  const double t = d.t();
  d.fillRounded(QRectF(QPointF(0.1 * w, 14), QPointF(0.9 * w, 44)), 9,
                demoColour(d.colours().muted, 0.2));
  // Five letters are spread over a quarter of the loop: t = 0.2 gives 2.4, so "ky" shows.
  const int typed = static_cast<int>(std::floor(std::clamp((t - 0.08) / 0.25 * 5, 0.0, 5.0)));
  if (typed > 0) {
    d.text(QStringLiteral("kyoto").left(typed), {0.1 * w + 12, 21}, demoColour(d.colours().ink),
           13, Style::kTextMaxWidth, 600);
  }
  struct Result {
    QString title;
    QString kind;
    QRgb colour;
  };
  static const std::array<Result, 3> kResults{Result{"Trip to Kyoto", "page", Style::kPink},
                                              Result{"Kyoto packing list", "checklist",
                                                     Style::kAmber},
                                              Result{"New block", "command", Style::kBlue}};
  for (int i = 0; i < 3; ++i) {
    const double r = sceneStep(d, 0.34 + 0.07 * i, 0.46 + 0.07 * i);
    if (r <= 0) continue;
    // Each row starts 6 lower than its place and rises as it fades in: the first goes from 56 to
    // 50.
    const double y = 50 + 25 * i + 6 * (1 - r);
    if (i == 0) {
      pen.setPen(Qt::NoPen);
      pen.setBrush(DemoPainter::fill(demoColour(d.colours().accent, 0.28 * r)));
      pen.drawRoundedRect(QRectF(QPointF(0.1 * w, y), QPointF(0.9 * w, y + 22)), 6, 6);
    }
    pen.setPen(Qt::NoPen);
    pen.setBrush(DemoPainter::fill(demoColour(kResults[i].colour)));
    pen.drawEllipse(QPointF(0.1 * w + 12, y + 11), 4, 4);
    // The width limit ends the title at 0.9 * w - 76, 10 short of the column where the kind is
    // written.
    d.text(kResults[i].title, {0.1 * w + 24, y + 4}, demoColour(d.colours().ink, r), 11,
           0.8 * w - 100);
    d.text(kResults[i].kind, {0.9 * w - 66, y + 4}, demoColour(d.colours().muted, r), 10);
  }
}

// The gradient runs from the top left corner in the first colour to the bottom right in the
// second. The name is a plain pointer so that the table can be constexpr.
struct SceneBackdrop {
  const char* name;
  QRgb from;
  QRgb to;
};
constexpr std::array<SceneBackdrop, 4> kSceneBackdrops{
    SceneBackdrop{"Night", 0xFF0B0C12, 0xFF2A2F55}, SceneBackdrop{"Sakura", 0xFFFFD9EE, 0xFFF9B8CF},
    SceneBackdrop{"Forest", 0xFF12343B, 0xFF3E8A4E},
    SceneBackdrop{"Summer", 0xFFFFB25E, 0xFFFFE5B8}};

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with no speed at either end, so a fade starts and stops
// softly.
double easeInOutSine(double x) { return -(std::cos(M_PI * x) - 1) / 2; }

void paintThemes(DemoPainter& d) {
  QPainter& pen = d.painter();
  const double w = d.width();
  const double h = d.height();
  const double t = d.t();
  const double u = 4 * t;
  // Each backdrop has a quarter of the loop, and the first 35 % of that quarter is its fade. At t
  // = 0.285, u is 1.14, so k is 1 and the fade is 0.4 of the way through before easing.
  const int k = std::clamp(static_cast<int>(std::floor(u)), 0, 3);
  const double c = easeInOutSine(std::clamp((u - k) / 0.35, 0.0, 1.0));
  const auto paintBackdrop = [&](const SceneBackdrop& backdrop, double opacity) {
    QLinearGradient gradient(QPointF(0, 0), QPointF(w, h));
    gradient.setColorAt(0, demoColour(backdrop.from, opacity));
    gradient.setColorAt(1, demoColour(backdrop.to, opacity));
    pen.fillRect(QRectF(0, 0, w, h), gradient);
  };
  // The previous backdrop is painted opaque underneath, so the fade never shows bare canvas. k + 3
  // avoids a negative index: for k = 0 it gives 3, which joins the end of the loop to its start.
  paintBackdrop(kSceneBackdrops[(k + 3) % 4], 1);
  if (c > 0) paintBackdrop(kSceneBackdrops[k], c);
  pen.setPen(Qt::NoPen);
  pen.setBrush(DemoPainter::fill(demoColour(0xFFFFFFFF, 0.5)));
  for (int i = 0; i < 14; ++i) {
    const int e = i % 3;
    const double x = positiveMod(61 * i + t * w * (0.5 + 0.2 * e), w);
    // The sine can take y below zero, as for i = 0 in the second half of the loop, and positiveMod
    // brings the dot back in at the bottom. Larger dots also travel faster across, at 0.5, 0.7 or
    // 0.9 of the width per loop.
    const double y = positiveMod(37 * i + 10 * std::sin(6.28 * t + i), h);
    pen.drawEllipse(QPointF(x, y), e + 2, e + 2);
  }
  const SceneBackdrop& shown = kSceneBackdrops[k];
  // The gradient's end colour decides between dark and light lettering. The bars below reuse the
  // choice.
  const QRgb label = relativeLuminance(shown.to) > 0.5 ? 0xFF3A2433 : 0xFFFFFFFF;
  d.text(QString::fromLatin1(shown.name), {16, 14}, demoColour(label), 20, Style::kTextMaxWidth,
         700);
  pen.setPen(Qt::NoPen);
  pen.setBrush(DemoPainter::fill(demoColour(label, 0.7)));
  for (int i = 0; i < 16; ++i) {
    // v stays within 0 to 1, so bars are 8 to 26 high on a common base line. The shift of 1.1 per
    // bar makes the motion run along the row as a wave.
    const double v = 0.5 + 0.5 * std::sin(25 * t + 1.1 * i);
    const double barHeight = 8 + 18 * v;
    pen.drawRoundedRect(QRectF(16 + 8 * i, h - 14 - barHeight, 4.5, barHeight), 2, 2);
  }
}

void paintDone(DemoPainter& d) {
  d.timeline();
  const double w = d.width();
  // x and w are shares of the canvas width, while y is in the painter's own units.
  struct Planned {
    double x;
    double w;
    double y;
    QRgb colour;
    const char* label;
  };
  static constexpr std::array<Planned, 5> kPlanned{
      Planned{0.04, 0.2, 44, Style::kAmber, "Walk"},
      Planned{0.28, 0.34, 44, Style::kBlue, "Deep work"},
      Planned{0.66, 0.2, 44, Style::kGreen, "Lunch"}, Planned{0.14, 0.3, 84, Style::kPink, "Call"},
      Planned{0.5, 0.4, 84, Style::kGreen, "Done by five"}};
  for (int i = 0; i < 5; ++i) {
    // Blocks start 0.1 of the loop apart and overlap in time. The last one lands at 0.6, and the
    // full plan then stands until the loop restarts.
    const double r = sceneStep(d, 0.06 + 0.1 * i, 0.2 + 0.1 * i);
    if (r <= 0) continue;
    const Planned& b = kPlanned[i];
    d.block(QRectF(b.x * w, b.y - 10 * (1 - r), b.w * w, 30), b.colour,
            QString::fromLatin1(b.label), r);
  }
}

}  // namespace

// The switch has no default, so a compiler can warn when a demo is added without a scene. A value
// outside the enumeration draws nothing.
void paintTourScene(DemoPainter& painter) {
  switch (painter.demo()) {
    case TourDemo::hello: return paintHello(painter);
    case TourDemo::create: return paintCreate(painter);
    case TourDemo::resize: return paintResize(painter);
    case TourDemo::page: return paintPage(painter);
    case TourDemo::zoom: return paintZoom(painter);
    case TourDemo::tools: return paintTools(painter);
    case TourDemo::top: return paintTop(painter);
    case TourDemo::search: return paintSearch(painter);
    case TourDemo::themes: return paintThemes(painter);
    case TourDemo::done: return paintDone(painter);
  }
}

}  // namespace nolvex
