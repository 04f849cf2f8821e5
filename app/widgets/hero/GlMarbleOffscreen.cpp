#include "widgets/hero/GlMarbleOffscreen.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <algorithm>

#include "widgets/hero/GlMarbleShader.h"

namespace nolvex {

std::optional<QImage> renderMarbleWithGl(const QByteArray& source, const MarbleUniforms& uniforms,
                                         QSize pixels, int repeat) {
  if (pixels.isEmpty()) return std::nullopt;
  QOpenGLContext context;
  if (!context.create()) return std::nullopt;
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface)) return std::nullopt;
  std::optional<QImage> result;
  {
    const auto shader = GlMarbleShader::compile(source);
    if (shader) {
      QOpenGLFramebufferObject target(pixels);
      target.bind();
      context.functions()->glViewport(0, 0, pixels.width(), pixels.height());
      for (int i = 0; i < std::max(1, repeat); ++i) {
        QOpenGLPaintDevice device(pixels);
        QPainter painter(&device);
        for (int index = 2; index < MarbleShader::kUniformCount; ++index) {
          shader->setFloat(index, uniforms[static_cast<size_t>(index)]);
        }
        shader->setFloat(0, static_cast<float>(pixels.width()));
        shader->setFloat(1, static_cast<float>(pixels.height()));
        shader->fill(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
      }
      context.functions()->glFinish();
      result = target.toImage().convertToFormat(QImage::Format_RGB32);
      target.release();
    }
  }
  context.doneCurrent();
  return result;
}

}  // namespace nolvex
