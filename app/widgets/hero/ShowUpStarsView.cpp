/*
 * Draws a star with an optional count beside it and a row of five dots, all scaled from the box it
 * is given. A size goes into ShowUpStarsGeometry::of, which returns positions and radii, and the
 * static paint draws from those without touching a widget. The widget itself only keeps the last
 * progress and colour, which paintEvent hands to paint.
 */
#include "widgets/hero/ShowUpStarsView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "models/schedule/ShowUpStars.h"
#include "widgets/hero/FrostedSurface.h"

namespace nolvex {

namespace {

constexpr double kStarFilledOpacity = 0.95;
constexpr double kStarOutlineOpacity = 0.22;
constexpr double kStarOutlineWidth = 1.6;
constexpr double kDotFilledOpacity = 0.9;
constexpr double kDotOutlineOpacity = 0.2;
constexpr double kDotOutlineWidth = 1.2;

}  // namespace

// Radii, text size and horizontal places scale with the width, vertical places with the height, so
// a box that is not square moves the parts but keeps the star regular. A side of 44 gives an outer
// radius of 13.2 and an inner one of about 5.5.
ShowUpStarsGeometry ShowUpStarsGeometry::of(QSizeF box) {
  const double w = box.width();
  const double h = box.height();
  ShowUpStarsGeometry geometry;
  geometry.starCentre = QPointF(w / 2, 0.36 * h);
  geometry.outerRadius = 0.3 * w;
  geometry.innerRadius = 0.42 * geometry.outerRadius;
  for (int i = 0; i < 10; ++i) {
    // The y axis points down, so -90° is the top and growing angles run clockwise: i = 1 is the
    // inner corner at -54°.
    const double angle = (-90.0 + 36.0 * i) * std::numbers::pi / 180.0;
    const double radius = i % 2 == 0 ? geometry.outerRadius : geometry.innerRadius;
    geometry.starPoints[static_cast<std::size_t>(i)] =
        geometry.starCentre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
  }
  geometry.timesLeft = w / 2 + 0.55 * geometry.outerRadius;
  geometry.timesMiddle = 0.36 * h;
  geometry.timesSize = 0.2 * w;
  geometry.dotRadius = 0.055 * w;
  for (int i = 0; i < 5; ++i) {
    // The centres lie at 0.15, 0.325, 0.5, 0.675 and 0.85 of the width, which puts the third dot
    // in the middle.
    geometry.dots[static_cast<std::size_t>(i)] =
        QPointF(w / 2 - 0.35 * w + i * 0.175 * w, 0.82 * h);
  }
  return geometry;
}

ShowUpStarsView::ShowUpStarsView(ShowUpProgress progress, QRgb color, int side, QWidget* parent)
    : QWidget(parent), progress_(progress), color_(color) {
  setFixedSize(side, side);
  setToolTip(ShowUpStars::tooltipFor(progress_));
}

void ShowUpStarsView::setProgress(const ShowUpProgress& progress, QRgb color) {
  // Compared before the members are overwritten; afterwards the old values are gone. The tooltip
  // is built from the whole progress, so it is set even when no repaint follows.
  const bool looks = progress.stars != progress_.stars || progress.partial != progress_.partial ||
                     color != color_;
  progress_ = progress;
  color_ = color;
  setToolTip(ShowUpStars::tooltipFor(progress_));
  if (!looks) return;
  ++repaintsAsked_;
  update();
}

void ShowUpStarsView::paint(QPainter& painter, QSizeF box, const ShowUpProgress& progress,
                            QRgb color) {
  const ShowUpStarsGeometry at = ShowUpStarsGeometry::of(box);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath star;
  star.moveTo(at.starPoints[0]);
  for (std::size_t i = 1; i < at.starPoints.size(); ++i) star.lineTo(at.starPoints[i]);
  star.closeSubpath();
  if (progress.stars > 0) {
    painter.fillPath(star, heroAlpha(color, kStarFilledOpacity));
    QFont font;
    // QFont rejects pixel sizes of zero or less, so a tiny box still gets 1. A side of 44 gives
    // 8.8, rounded to 9.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(at.timesSize))));
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(heroAlpha(color, kStarFilledOpacity));
    // drawText at a point takes the baseline, not the middle. With an ascent of 10 and a descent
    // of 2 it lies 4 below the middle.
    const double baseline = at.timesMiddle + (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(at.timesLeft, baseline), QStringLiteral("×%1").arg(progress.stars));
  } else {
    QPen outline(heroAlpha(color, kStarOutlineOpacity), kStarOutlineWidth);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(star, outline);
  }
  for (int i = 0; i < 5; ++i) {
    const QPointF centre = at.dots[static_cast<std::size_t>(i)];
    // A partial of 2 fills dots 0 and 1; zero fills none, and 5 or more fills them all. Both
    // branches set pen and brush, since the painter keeps those of the previous dot.
    if (i < progress.partial) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(heroAlpha(color, kDotFilledOpacity));
    } else {
      painter.setPen(QPen(heroAlpha(color, kDotOutlineOpacity), kDotOutlineWidth));
      painter.setBrush(Qt::NoBrush);
    }
    painter.drawEllipse(centre, at.dotRadius, at.dotRadius);
  }
  painter.restore();
}

void ShowUpStarsView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, QSizeF(size()), progress_, color_);
}

}  // namespace nolvex
