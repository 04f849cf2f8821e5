/*
 * Hands one frame's settings to a shader and fills an area from the origin, or paints a diagonal
 * gradient in its place. The shader is held by shared pointer and keeps its uniforms between
 * fills, so paint() sets all five each time before it calls fill().
 */
#include "widgets/hero/MarblePainter.h"

#include <QLinearGradient>
#include <QPainter>

#include "widgets/hero/MarbleShader.h"

namespace nolvex {

namespace {
constexpr QRgb kMarbleStandInFrom = 0xFF04060F;
constexpr QRgb kMarbleStandInTo = 0xFF0B1030;
constexpr QRgb kMarbleMonoStandInFrom = 0xFF050505;
constexpr QRgb kMarbleMonoStandInTo = 0xFF1A1A1A;
}  // namespace

void MarblePainter::paint(QPainter& painter, QSizeF size) const {
  // Without a program nothing is drawn, not even the gradient; that is left to the caller.
  if (!shader_ || size.width() <= 0 || size.height() <= 0) return;
  shader_->setFloat(0, static_cast<float>(size.width()));
  shader_->setFloat(1, static_cast<float>(size.height()));
  shader_->setFloat(2, static_cast<float>(time_));
  shader_->setFloat(3, static_cast<float>(speed_));
  shader_->setFloat(4, mono_ ? 1.0f : 0.0f);
  shader_->fill(painter, QRectF(QPointF(0, 0), size));
}

bool MarblePainter::shouldRepaint(const MarblePainter& old) const {
  // Compares the shader by pointer, so a new instance counts as a change even with equal settings.
  return old.time_ != time_ || old.speed_ != speed_ || old.mono_ != mono_ || old.shader_ != shader_;
}

void paintMarbleStandIn(QPainter& painter, QSizeF size, bool mono) {
  if (size.isEmpty()) return;
  QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
  gradient.setColorAt(0, QColor::fromRgba(mono ? kMarbleMonoStandInFrom : kMarbleStandInFrom));
  gradient.setColorAt(1, QColor::fromRgba(mono ? kMarbleMonoStandInTo : kMarbleStandInTo));
  painter.fillRect(QRectF(QPointF(0, 0), size), gradient);
}

}  // namespace nolvex
