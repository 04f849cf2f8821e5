/*
 * Draws a faint texture by choosing one PatternPass method from the kind. paint saves the painter,
 * works out how many items to scatter, runs the pass and restores the painter, so pens, brushes
 * and hints set on the way do not leak out. Patterns with random parts start a new generator from
 * their own constant seed on every call, which is why a repaint at the same size looks the same.
 * The order and number of random draws are thus part of the look: one extra draw shifts all that
 * follow it.
 */
#include "theme/BlockTexturePainter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "theme/AlignedGradient.h"
#include "theme/BlockTextureShapes.h"
#include "theme/ColorMath.h"
#include "utils/draw/SoftShapes.h"

namespace nolvex {
namespace {

namespace shapes = BlockTextureShapes;

// Uniform numbers in [0, 1) from a fixed seed; the Mersenne twister is the same everywhere.
class TextureRandom {
 public:
  explicit TextureRandom(unsigned seed) : engine_(seed) {}
  // The engine yields 32-bit values, so dividing by 2^32 stays below 1. The division is done by
  // hand because the standard leaves the algorithm of its real distributions to each library.
  double next() { return static_cast<double>(engine_()) / 4294967296.0; }

 private:
  std::mt19937 engine_;
};

// Clamping comes before rounding, so with whole bounds the result cannot leave them, and a huge
// area never reaches lround.
int roundedCount(double value, double lo, double hi) {
  return static_cast<int>(std::lround(std::clamp(value, lo, hi)));
}

// The cap stops a pattern from growing heavier at high opacity: grain's light dots, 1.15 * a
// capped at 0.55, stop gaining at an opacity of about 0.48.
double clampAlpha(double value, double hi) {
  return std::clamp(value, 0.0, hi);
}

// Clearing the brush matters for paths: the open curves of wave would otherwise be filled. setFill
// does the reverse and drops the pen, so each helper undoes the other's state.
void setPen(QPainter& p, const QColor& color, double width, Qt::PenCapStyle cap = Qt::SquareCap) {
  p.setPen(QPen(color, width, Qt::SolidLine, cap));
  p.setBrush(Qt::NoBrush);
}

void setFill(QPainter& p, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
}

// Lives for one paint call. It borrows the painter by reference and leaves its pen and brush
// changed, relying on paint to restore them.
class PatternPass {
 public:
  PatternPass(QPainter& painter, QSizeF size, QRgb color, double opacity)
      : p(painter), w(size.width()), h(size.height()), rgb(color), a(opacity) {}

  QColor colorAt(double alpha) const { return withAlphaF(rgb, alpha); }
  static QColor blackAt(double alpha) { return withAlphaF(0xFF000000, alpha); }

  void stripes(double spacing, bool crossed) {
    // The stripe helper is given no colour, so the pen has to be set before the call.
    setPen(p, colorAt(a), 1.0);
    shapes::drawStripes(p, {w, h}, crossed, spacing);
  }

  void dotGrid() {
    setFill(p, colorAt(1.6 * a));
    // Centres start 3 in and step by 7, so a width of 20 gets columns at 3, 10 and 17.
    for (double y = 3; y < h; y += 7) {
      for (double x = 3; x < w; x += 7) p.drawEllipse(QPointF(x, y), 1.1, 1.1);
    }
  }

  void grain(int n) {
    TextureRandom random(42);
    const QColor light = colorAt(clampAlpha(1.15 * a, 0.55));
    const QColor dark = blackAt(clampAlpha(0.65 * a, 0.28));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
      const double x = random.next() * w;
      const double y = random.next() * h;
      const double radius = random.next() * 0.55 + 0.45;
      // Odd items are black and even ones tinted, which splits the dots evenly whatever the random
      // values are.
      p.setBrush(i % 2 == 1 ? dark : light);
      p.drawEllipse(QPointF(x, y), radius, radius);
    }
  }

  void facet() {
    const QColor light = colorAt(clampAlpha(0.34 * a, 0.22));
    const QColor dark = blackAt(clampAlpha(0.42 * a, 0.24));
    const QPen edge(colorAt(clampAlpha(0.72 * a, 0.36)), 0.75);
    bool flag = false;
    // Each triangle spans 24 along the top and has its tip on the bottom edge. The first, at x =
    // -24, is dark with its tip at -24 + 18 = -6; the next, at 0, is light with its tip at 8.4.
    // Tiles overhang the right side, so clipping is up to the caller.
    for (double x = -24; x < w + 24; x += 24) {
      const double k = flag ? 0.35 : 0.75;
      QPainterPath triangle({x, 0});
      triangle.lineTo(x + 24, 0);
      triangle.lineTo(x + 24 * k, h);
      triangle.closeSubpath();
      p.fillPath(triangle, flag ? light : dark);
      p.setPen(edge);
      p.drawLine(QLineF(x + 24, 0, x + 24 * k, h));
      flag = !flag;
    }
  }

  void wave() {
    setPen(p, colorAt(clampAlpha(0.95 * a, 0.42)), 0.9);
    const double heights[] = {0.24, 0.52, 0.78};
    for (int i = 0; i < 3; ++i) {
      const double base = heights[i] * h;
      QPainterPath path({0, base});
      for (double x = 0; x < w;) {
        // The sine is taken before x advances, so each point carries the height of the previous
        // position. Width 20 gives points at 8, 16 and 24, the last past the edge. The 1.4 * i
        // phase keeps the three curves from running parallel.
        const double s = std::sin(x / 11 + 1.4 * i);
        x += 8;
        path.lineTo(x, base + 2.6 * s);
      }
      p.drawPath(path);
    }
  }

  void rain(int n) {
    TextureRandom random(7);
    for (int i = 0; i < n; ++i) {
      // Streaks lean left as they fall, so some start right of the area and reach into it. The
      // lean is at most 0.34 * 18, about 6, so those starting further out stay invisible, and tall
      // blocks show fewer than n.
      const double x = random.next() * (w + h);
      const double y = random.next() * h;
      const double length = random.next() * 13 + 5;
      const double alpha = (random.next() * 1.3 + 0.5) * a;
      const double width = random.next() < 0.25 ? 1.4 : 0.8;
      setPen(p, colorAt(alpha), width);
      p.drawLine(QLineF(x, y, x - 0.34 * length, y + length));
    }
  }

  void metalBrush() {
    AlignedGradient sheen{{-0.9, -0.6}, {0.9, 0.6}, {}};
    // The transparent stops at 0, 0.48 and 1 separate two bright bands, at 0.28 and 0.72; the
    // brushed lines then go on top.
    sheen.stops = {{0.0, colorAt(0)},
                   {0.28, colorAt(clampAlpha(0.52 * a, 0.24))},
                   {0.48, colorAt(0)},
                   {0.72, colorAt(clampAlpha(0.3 * a, 0.16))},
                   {1.0, colorAt(0)}};
    const QRectF area(0, 0, w, h);
    p.fillRect(area, sheen.over(area));
    TextureRandom random(11);
    for (double y = 0.6; y < h; y += 1.45) {
      const double t = random.next();
      // Only the chosen branch is evaluated, so either way one number is drawn and the sequence
      // stays in step. About 64% of the lines are tinted, the rest black.
      const QColor color = t >= 0.36 ? colorAt(clampAlpha((random.next() * 0.95 + 0.28) * a, 0.36))
                                     : blackAt(clampAlpha((random.next() * 0.85 + 0.45) * a, 0.35));
      const double width = random.next() >= 0.25 ? 0.65 : 1.05;
      // Each end is pulled in by less than 24% of the width, so x0 stays left of x1 and the middle
      // 52% is crossed by every line.
      const double x0 = random.next() * w * 0.24;
      const double x1 = w - random.next() * w * 0.24;
      setPen(p, color, width);
      p.drawLine(QLineF(x0, y, x1, y));
    }
  }

  void carbonWeave() {
    const QColor light = colorAt(clampAlpha(0.68 * a, 0.28));
    const QColor dark = blackAt(clampAlpha(0.72 * a, 0.32));
    for (int r = 0; 5.0 * r < h; ++r) {
      for (int c = 0; 5.0 * c < w; ++c) {
        const double x = 5.0 * c;
        const double y = 5.0 * r;
        // Gives runs of two light and two dark cells that shift by one per row, which makes the
        // diagonal: row 0 starts light, light, dark, dark and row 1 light, dark, dark, light.
        // Light bars sit high in the 5 by 5 cell, dark ones low.
        if ((r + c) % 4 <= 1) {
          p.fillRect(QRectF(QPointF(x + 0.5, y + 0.5), QPointF(x + 4.5, y + 2.7)), light);
        } else {
          p.fillRect(QRectF(QPointF(x + 0.5, y + 2.4), QPointF(x + 4.5, y + 4.6)), dark);
        }
      }
    }
  }

  void heart(int n) {
    TextureRandom random(23);
    setFill(p, colorAt(1.5 * a));
    for (int i = 0; i < n; ++i) {
      // The fill set before the loop serves all items, as drawPath uses the painter's current
      // brush; the size passed on runs from 3 up to 7.
      const QPointF at(random.next() * w, random.next() * h);
      p.drawPath(shapes::heartPath(at, random.next() * 4 + 3));
    }
  }

  void bow(int n) {
    TextureRandom random(29);
    setFill(p, colorAt(1.5 * a));
    for (int i = 0; i < n; ++i) {
      const QPointF at(random.next() * w, random.next() * h);
      shapes::drawPaths(p, shapes::bowPaths(at, random.next() * 4 + 4));
    }
  }

  void sparkle(int n) {
    TextureRandom random(31);
    setFill(p, colorAt(1.6 * a));
    for (int i = 0; i < n; ++i) {
      const QPointF at(random.next() * w, random.next() * h);
      p.drawPath(shapes::sparklePath(at, random.next() * 3.5 + 2.5));
    }
  }

  void sakuraPetal(int n) {
    TextureRandom random(43);
    setFill(p, colorAt(1.6 * a));
    for (int i = 0; i < n; ++i) {
      const double x = random.next() * w;
      const double y = random.next() * h;
      const double s = random.next() * 3.4 + 2.6;
      const double angle = random.next() * 2 * std::numbers::pi;
      // The petal is built around the origin, from (0, -s) to (0, s) and back, so that the
      // rotation turns it about its own centre.
      QPainterPath petal({0, -s});
      petal.cubicTo({0.9 * s, -0.6 * s}, {0.8 * s, 0.7 * s}, {0, s});
      petal.cubicTo({-0.8 * s, 0.7 * s}, {-0.9 * s, -0.6 * s}, {0, -s});
      petal.closeSubpath();
      // Without save and restore per petal, the translations and rotations would pile up from one
      // to the next.
      p.save();
      p.translate(x, y);
      p.rotate(angle * 180 / std::numbers::pi);
      p.drawPath(petal);
      p.restore();
    }
  }

  void bubble(int n) {
    TextureRandom random(47);
    const QPen ring(colorAt(1.6 * a), 0.9);
    const QColor highlight = colorAt(2.1 * a);
    for (int i = 0; i < n; ++i) {
      const double x = random.next() * w;
      const double y = random.next() * h;
      const double r = random.next() * 4.5 + 2.2;
      // The ring pen is set again for each bubble because setFill removed it for the last
      // highlight. With r = 5 the highlight sits 1.6 left and up with a radius of 1.2, well inside
      // the ring.
      p.setPen(ring);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(x, y), r, r);
      setFill(p, highlight);
      p.drawEllipse(QPointF(x - 0.32 * r, y - 0.32 * r), 0.24 * r, 0.24 * r);
    }
  }

  void sprinkles(int n) {
    TextureRandom random(53);
    for (int i = 0; i < n; ++i) {
      const double x = random.next() * w;
      const double y = random.next() * h;
      const double length = random.next() * 3.8 + 3.2;
      // Half a turn covers all directions, since a line looks the same when reversed. dx and dy
      // are half lengths, which centres the stroke on (x, y).
      const double theta = random.next() * std::numbers::pi;
      const double alpha = (random.next() * 0.8 + 1.2) * a;
      const double dx = std::cos(theta) * length / 2;
      const double dy = std::sin(theta) * length / 2;
      setPen(p, colorAt(alpha), 1.8, Qt::RoundCap);
      p.drawLine(QLineF(x - dx, y - dy, x + dx, y + dy));
    }
  }

  void firefly(int n) {
    TextureRandom random(59);
    const QColor glow = colorAt(0.85 * a);
    const QColor core = colorAt(2.2 * a);
    for (int i = 0; i < n; ++i) {
      const QPointF at(random.next() * w, random.next() * h);
      const double s = random.next() * 2.8 + 1.6;
      fillSoftCircle(p, at, 2.1 * s, glow, 3.5);
      // Set after the glow, so whatever brush or pen that step leaves on the painter does not
      // affect the core, which must also be drawn last to lie on top.
      setFill(p, core);
      p.drawEllipse(at, 0.65 * s, 0.65 * s);
    }
  }

  void linen() {
    TextureRandom random(71);
    for (double y = 1.2; y < h; y += 2.8) {
      setPen(p, colorAt(clampAlpha((random.next() * 0.55 + 0.45) * a, 0.32)), 0.65);
      p.drawLine(QLineF(0, y, w, y));
    }
    // Both directions share one generator, so the number of horizontal lines decides where the
    // vertical ones pick up the sequence; a change in height can alter their strengths too.
    for (double x = 1.6; x < w; x += 3.6) {
      setPen(p, colorAt(clampAlpha((random.next() * 0.45 + 0.3) * a, 0.24)), 0.6);
      p.drawLine(QLineF(x, 0, x, h));
    }
  }

 private:
  QPainter& p;
  double w;
  double h;
  QRgb rgb;
  double a;
};

}  // namespace

// Counts grow with the area, except rain, which goes by width. A 200 by 60 block has an area of
// 12000: grain asks for 667 and is held to 420, heart gets 13 and rain 40. The lower bounds apply
// even to an empty size, which still gives 2 hearts.
int BlockTexturePainter::scatterCount(BlockTextureKind kind, QSizeF size) {
  const double w = size.width();
  const double area = w * size.height();
  switch (kind) {
    case BlockTextureKind::grain:
      return roundedCount(area / 18, 24, 420);
    case BlockTextureKind::rain:
      return roundedCount(w / 5, 4, 90);
    case BlockTextureKind::heart:
      return roundedCount(area / 900, 2, 26);
    case BlockTextureKind::bow:
      return roundedCount(area / 1300, 2, 18);
    case BlockTextureKind::sparkle:
      return roundedCount(area / 700, 2, 22);
    case BlockTextureKind::sakuraPetal:
      return roundedCount(area / 1000, 2, 20);
    case BlockTextureKind::bubble:
      return roundedCount(area / 900, 2, 22);
    case BlockTextureKind::sprinkles:
      return roundedCount(area / 680, 3, 28);
    case BlockTextureKind::firefly:
      return roundedCount(area / 1100, 2, 18);
    // The regular kinds are listed instead of using a default label, so the compiler can warn
    // about a new kind without a case.
    case BlockTextureKind::stripe:
    case BlockTextureKind::dotGrid:
    case BlockTextureKind::hatch:
    case BlockTextureKind::facet:
    case BlockTextureKind::wave:
    case BlockTextureKind::linen:
    case BlockTextureKind::metalBrush:
    case BlockTextureKind::carbonWeave:
      break;
  }
  return 0;
}

void BlockTexturePainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  PatternPass pass(painter, size, color_, opacity_);
  // Computed for all kinds; the regular ones get 0 and their methods do not take it.
  const int n = scatterCount(kind_, size);
  switch (kind_) {
    case BlockTextureKind::stripe:
      pass.stripes(6, false);
      break;
    case BlockTextureKind::dotGrid:
      pass.dotGrid();
      break;
    case BlockTextureKind::grain:
      pass.grain(n);
      break;
    case BlockTextureKind::hatch:
      // Hatch reuses the stripe method with crossed lines and a wider spacing of 9 instead of 6.
      pass.stripes(9, true);
      break;
    case BlockTextureKind::facet:
      pass.facet();
      break;
    case BlockTextureKind::wave:
      pass.wave();
      break;
    case BlockTextureKind::linen:
      pass.linen();
      break;
    case BlockTextureKind::rain:
      pass.rain(n);
      break;
    case BlockTextureKind::metalBrush:
      pass.metalBrush();
      break;
    case BlockTextureKind::carbonWeave:
      pass.carbonWeave();
      break;
    case BlockTextureKind::heart:
      pass.heart(n);
      break;
    case BlockTextureKind::bow:
      pass.bow(n);
      break;
    case BlockTextureKind::sparkle:
      pass.sparkle(n);
      break;
    case BlockTextureKind::sakuraPetal:
      pass.sakuraPetal(n);
      break;
    case BlockTextureKind::bubble:
      pass.bubble(n);
      break;
    case BlockTextureKind::sprinkles:
      pass.sprinkles(n);
      break;
    case BlockTextureKind::firefly:
      pass.firefly(n);
      break;
  }
  painter.restore();
}

// The size is not compared, because it is passed to paint and not stored; a caller whose area
// changes has to repaint on its own account.
bool BlockTexturePainter::shouldRepaint(const BlockTexturePainter& old) const {
  return old.kind_ != kind_ || old.color_ != color_ || !(old.opacity_ == opacity_);
}

}  // namespace nolvex
