/*
 * Renders the marble small on the CPU and stretches it over the area, and reads the program's
 * source from a file. Setters only store values; fill() compares them with those of the last
 * render and computes again only on a difference.
 */
#include "widgets/hero/MarbleShader.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include "widgets/common/draw/GaussianBlur.h"

namespace nolvex {

CpuMarbleShader::CpuMarbleShader(double resolution)
    : resolution_(std::clamp(resolution, 1.0 / 8, 1.0 / 4)) {}

void CpuMarbleShader::setFloat(int index, float value) {
  if (index >= 0 && index < kUniformCount) uniforms_[static_cast<size_t>(index)] = value;
}

void CpuMarbleShader::setBlur(double sigma) {
  blur_ = std::max(0.0, sigma);
}

void CpuMarbleShader::fill(QPainter& painter, const QRectF& area) {
  if (area.isEmpty()) return;
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // Rounded up and at least 1, so a tiny area still gets a picture: 801 wide at ratio 2 and ⅛
  // gives 200.25, hence 201 pixels.
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(area.width() * ratio * resolution_))),
                     std::max(1, static_cast<int>(std::ceil(area.height() * ratio * resolution_))));
  if (render_.size() != pixels || rendered_ != uniforms_ || renderedBlur_ != blur_) {
    render_ = renderMarble(uniforms_, pixels);
    rendered_ = uniforms_;
    renderedBlur_ = blur_;
    if (blur_ > 0) {
      render_ = render_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
      // The sigma shrinks with the picture: 40 logical pixels at ratio 2 and ⅛ become 10.
      gaussianBlurImage(render_, blur_ * ratio * resolution_);
    }
  }
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(area, render_);
  painter.restore();
}

std::optional<QByteArray> loadMarbleSource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray source = file.readAll();
  if (source.trimmed().isEmpty()) return std::nullopt;
  return source;
}

}  // namespace nolvex
