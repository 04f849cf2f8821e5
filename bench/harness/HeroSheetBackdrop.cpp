/*
 * Paints a gradient with a row of dots and keeps one blurred copy of it for each σ given at
 * construction. Each resize renders the picture again and replaces the copies, and painting draws
 * the same picture sharp, so glass and backdrop line up.
 */
#include "HeroSheetBackdrop.h"

#include <QLinearGradient>
#include <QPainter>

#include "widgets/common/draw/GaussianBlur.h"

namespace nolvex {

HeroSheetBackdrop::HeroSheetBackdrop(std::vector<double> sigmas) : sigmas_(std::move(sigmas)) {}

// Matches σ exactly and gives null for one not listed or before the first resize. The pointer
// holds only until the next resize, which clears the copies.
const QImage* HeroSheetBackdrop::blurredBehind(double sigma) const {
  for (const auto& [madeFor, image] : blurred_) {
    if (madeFor == sigma) return &image;
  }
  return nullptr;
}

// The surface must be a descendant of this widget, as mapTo() requires.
QPointF HeroSheetBackdrop::offsetOf(const QWidget* surface) const {
  return surface->mapTo(this, QPoint(0, 0));
}

void HeroSheetBackdrop::resizeEvent(QResizeEvent*) {
  QImage plain(size(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&plain);
  paintBackdrop(painter);
  painter.end();
  blurred_.clear();
  for (double sigma : sigmas_) {
    blurred_.push_back({sigma, gaussianBlurred(plain, sigma, blurWorkingScale(sigma))});
  }
}

void HeroSheetBackdrop::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintBackdrop(painter);
}

void HeroSheetBackdrop::paintBackdrop(QPainter& painter) const {
  QLinearGradient wash(0, 0, width(), height());
  wash.setColorAt(0, QColor(0x1B, 0x4D, 0x6B));
  wash.setColorAt(0.5, QColor(0x5B, 0x2A, 0x86));
  wash.setColorAt(1, QColor(0xC2, 0x5B, 0x3F));
  painter.fillRect(rect(), wash);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 214, 107, 200));
  for (int i = 0; i < 12; ++i) {
    painter.drawEllipse(QPointF(60 + i * 115, 250 + (i % 3) * 90), 26, 26);
  }
}

}  // namespace nolvex
