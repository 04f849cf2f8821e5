#pragma once
// Renders the marble program through OpenGL into images, away from any window: the tinted
// marble's frames (at a reduced size, through a second pass that applies the tint), and the
// GPU picture that tests compare with the CPU one.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>
#include <optional>

#include "widgets/common/draw/ColorMatrix.h"
#include "widgets/hero/MarbleFormula.h"

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace nolvex {

class GlColorMatrixPass;
class GlMarbleShader;

// The colour matrix (already composed) and the opacity that the second pass applies.
struct MarbleTint {
  ColorMatrix matrix = ColorMatrix::identity();
  double opacity = 1;
};

// A context of its own with the compiled program, kept from one frame to the next.
class OffscreenGlMarble {
 public:
  // None when no GL context can be made here or a program will not compile.
  static std::unique_ptr<OffscreenGlMarble> create(const QByteArray& source);
  ~OffscreenGlMarble();
  OffscreenGlMarble(const OffscreenGlMarble&) = delete;
  OffscreenGlMarble& operator=(const OffscreenGlMarble&) = delete;

  // The picture at `pixels` (uniforms 0 and 1 taken as that size), through the tint when one is
  // given, premultiplied; null when the context is lost. `repeat` draws it that many times (for
  // timing) before reading it back.
  QImage render(const MarbleUniforms& uniforms, QSize pixels,
                const std::optional<MarbleTint>& tint = std::nullopt, int repeat = 1);

 private:
  OffscreenGlMarble();
  bool makeCurrent();
  QOpenGLFramebufferObject& target(std::unique_ptr<QOpenGLFramebufferObject>& slot, QSize pixels);

  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<QOffscreenSurface> surface_;
  std::shared_ptr<GlMarbleShader> shader_;
  std::unique_ptr<GlColorMatrixPass> pass_;
  std::unique_ptr<QOpenGLFramebufferObject> picture_;
  std::unique_ptr<QOpenGLFramebufferObject> tinted_;
};

// The program's picture at `pixels` as an opaque image, from a context made for the call; none
// when no GL context can be made here or the program will not compile.
std::optional<QImage> renderMarbleWithGl(const QByteArray& source, const MarbleUniforms& uniforms,
                                         QSize pixels, int repeat = 1);

}  // namespace nolvex
