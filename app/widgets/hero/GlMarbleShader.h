#pragma once
// The marble program compiled for the current OpenGL context: uniforms by index, filled as a
// full-area quad inside the painter's native painting.

#include <QByteArray>
#include <QOpenGLShaderProgram>
#include <array>
#include <memory>

#include "widgets/hero/MarbleShader.h"

namespace nolvex {

class GlMarbleShader final : public MarbleShader {
 public:
  // Compiles the fragment source with the quad's vertex program in the current context; none
  // when either will not compile or link.
  static std::shared_ptr<GlMarbleShader> compile(const QByteArray& fragmentSource);

  void setFloat(int index, float value) override;
  void fill(QPainter& painter, const QRectF& area) override;

 private:
  GlMarbleShader() = default;

  QOpenGLShaderProgram program_;
  std::array<int, kUniformCount> locations_{};
  MarbleUniforms values_{};
};

}  // namespace nolvex
