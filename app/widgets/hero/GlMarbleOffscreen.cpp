/*
 * Draws the marble into a framebuffer on a private context and reads the pixels back as an image,
 * with an optional second pass that samples the first framebuffer into another. create() builds
 * the context, surface and programs, and hands out an object only when all of them work. render()
 * then makes the context current, reuses the framebuffers while the size stays the same, and
 * releases the context once the image is read.
 */
#include "widgets/hero/GlMarbleOffscreen.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <algorithm>

#include "widgets/hero/GlColorMatrixPass.h"
#include "widgets/hero/GlMarbleShader.h"

namespace nolvex {

OffscreenGlMarble::OffscreenGlMarble()
    : context_(std::make_unique<QOpenGLContext>()),
      surface_(std::make_unique<QOffscreenSurface>()) {}

OffscreenGlMarble::~OffscreenGlMarble() {
  // The programs and framebuffers belong to this context; free them while it is current.
  if (makeCurrent()) {
    tinted_.reset();
    picture_.reset();
    pass_.reset();
    shader_.reset();
    context_->doneCurrent();
  }
}

std::unique_ptr<OffscreenGlMarble> OffscreenGlMarble::create(const QByteArray& source) {
  std::unique_ptr<OffscreenGlMarble> marble(new OffscreenGlMarble());
  if (!marble->context_->create()) return nullptr;
  // The surface takes the format the context really got, since makeCurrent() needs the two to be
  // compatible.
  marble->surface_->setFormat(marble->context_->format());
  marble->surface_->create();
  if (!marble->surface_->isValid() || !marble->makeCurrent()) return nullptr;
  marble->shader_ = GlMarbleShader::compile(source);
  marble->pass_ = GlColorMatrixPass::compile();
  // Released before the check, because the destructor makes the context current by itself when a
  // program is missing.
  marble->context_->doneCurrent();
  if (!marble->shader_ || !marble->pass_) return nullptr;
  return marble;
}

bool OffscreenGlMarble::makeCurrent() {
  return context_->isValid() && surface_->isValid() && context_->makeCurrent(surface_.get());
}

QOpenGLFramebufferObject& OffscreenGlMarble::target(
    std::unique_ptr<QOpenGLFramebufferObject>& slot, QSize pixels) {
  // A change of size frees the old framebuffer, so a reference from an earlier call for this slot
  // ends there.
  if (!slot || slot->size() != pixels) slot = std::make_unique<QOpenGLFramebufferObject>(pixels);
  return *slot;
}

QImage OffscreenGlMarble::render(const MarbleUniforms& uniforms, QSize pixels,
                                 const std::optional<MarbleTint>& tint, int repeat) {
  if (pixels.isEmpty() || !makeCurrent()) return {};
  QOpenGLFunctions* gl = context_->functions();
  QOpenGLFramebufferObject& picture = target(picture_, pixels);
  QOpenGLFramebufferObject* shown = &picture;
  for (int i = 0; i < std::max(1, repeat); ++i) {
    picture.bind();
    gl->glViewport(0, 0, pixels.width(), pixels.height());
    {
      // The painter ends with this block, before the second pass samples the picture.
      QOpenGLPaintDevice device(pixels);
      QPainter painter(&device);
      // Indexes 0 and 1 are skipped because the size set below replaces whatever the caller put
      // there.
      for (int index = 2; index < MarbleShader::kUniformCount; ++index) {
        shader_->setFloat(index, uniforms[static_cast<size_t>(index)]);
      }
      shader_->setFloat(0, static_cast<float>(pixels.width()));
      shader_->setFloat(1, static_cast<float>(pixels.height()));
      shader_->fill(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    if (tint) {
      QOpenGLFramebufferObject& tinted = target(tinted_, pixels);
      tinted.bind();
      gl->glViewport(0, 0, pixels.width(), pixels.height());
      pass_->draw(picture.texture(), tint->matrix, tint->opacity);
      shown = &tinted;
    }
  }
  // Reading the pixels back needs the context, so this comes before doneCurrent().
  QImage image = shown->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QOpenGLFramebufferObject::bindDefault();
  context_->doneCurrent();
  return image;
}

std::optional<QImage> renderMarbleWithGl(const QByteArray& source, const MarbleUniforms& uniforms,
                                         QSize pixels, int repeat) {
  if (pixels.isEmpty()) return std::nullopt;
  const auto marble = OffscreenGlMarble::create(source);
  if (!marble) return std::nullopt;
  QImage image = marble->render(uniforms, pixels, std::nullopt, repeat);
  if (image.isNull()) return std::nullopt;
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace nolvex
