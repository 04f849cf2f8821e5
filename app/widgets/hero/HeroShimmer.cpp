/*
 * Paints two soft white glows on opposite sides of an ellipse around the widget's middle. setT
 * moves them and asks for a repaint, and paintEvent gets their places from glowsAt, which depends
 * only on its arguments.
 */
#include "widgets/hero/HeroShimmer.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "widgets/hero/HeroPanelStyle.h"

namespace nolvex {

namespace {

// A point in alignment units (−1 … 1 across the box, 0 at its middle) in the box's pixels.
QPointF shimmerPointAt(double ax, double ay, QSizeF size) {
  return {(ax + 1) / 2 * size.width(), (ay + 1) / 2 * size.height()};
}

}  // namespace

HeroShimmer::HeroShimmer(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
}

void HeroShimmer::setT(double t) {
  if (t == t_) return;
  t_ = t;
  update();
}

std::array<ShimmerGlow, 2> HeroShimmer::glowsAt(double t, QSizeF size) {
  namespace S = HeroPanelStyle;
  const double a = 2 * std::numbers::pi * t;
  // Radii scale with the shorter side. At t = 0 in a 400 by 200 box, the first glow is centred at
  // (420, 100) with radius 140, the second at (-20, 100) with radius 110.
  const double shorter = std::min(size.width(), size.height());
  const auto glowAt = [&](double angle, double radius, double opacity) {
    return ShimmerGlow{shimmerPointAt(S::kSheenReachX * std::cos(angle),
                                      S::kSheenReachY * std::sin(angle), size),
                       radius * shorter, opacity};
  };
  return {glowAt(a, S::kSheenRadius, S::kSheenOpacity),
          glowAt(a + std::numbers::pi, S::kSheenSecondRadius, S::kSheenSecondOpacity)};
}

void HeroShimmer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::NoPen);
  for (const ShimmerGlow& glow : glowsAt(t_, QSizeF(size()))) {
    // An empty widget gives a radius of 0, which leaves nothing to draw.
    if (glow.radius <= 0) continue;
    QRadialGradient fade(glow.centre, glow.radius);
    QColor white(255, 255, 255);
    white.setAlphaF(glow.opacity);
    fade.setColorAt(0, white);
    white.setAlphaF(0);
    fade.setColorAt(1, white);
    painter.fillRect(rect(), fade);
  }
}

}  // namespace nolvex
