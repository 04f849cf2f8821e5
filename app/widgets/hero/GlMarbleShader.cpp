/*
 * Keeps the uniform values on the CPU and sends them all to the program at each draw. setFloat()
 * only stores a number, so it needs no context, while compile() and fill() need the program's
 * context current. A value lasts from one fill() to the next until it is set again.
 */
#include "widgets/hero/GlMarbleShader.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>

#include "core/Diagnostics.h"

namespace nolvex {

namespace {

// The uniforms by index, as the program declares them.
constexpr std::array<const char*, MarbleShader::kUniformCount> kMarbleUniformNames{
    "uWidth", "uHeight", "uTime", "uSpeed", "uMono"};

constexpr const char* kMarbleQuadVertex =
    "attribute vec2 aCorner;\n"
    "void main() { gl_Position = vec4(aCorner, 0.0, 1.0); }\n";

constexpr std::array<GLfloat, 8> kMarbleQuad{-1, -1, 1, -1, -1, 1, 1, 1};

}  // namespace

std::shared_ptr<GlMarbleShader> GlMarbleShader::compile(const QByteArray& fragmentSource) {
  std::shared_ptr<GlMarbleShader> shader(new GlMarbleShader());
  QOpenGLShaderProgram& program = shader->program_;
  program.bindAttributeLocation("aCorner", 0);
  if (!program.addShaderFromSourceCode(QOpenGLShader::Vertex, kMarbleQuadVertex) ||
      !program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentSource) ||
      !program.link()) {
    printDiagnostic(QStringLiteral("marble program did not compile"), program.log().trimmed());
    return nullptr;
  }
  for (size_t i = 0; i < kMarbleUniformNames.size(); ++i) {
    // Gives -1 for a uniform the source lacks or does not use, and setting a value at -1 does
    // nothing, so such a program still runs.
    shader->locations_[i] = program.uniformLocation(kMarbleUniformNames[i]);
  }
  return shader;
}

void GlMarbleShader::setFloat(int index, float value) {
  if (index >= 0 && index < kUniformCount) values_[static_cast<size_t>(index)] = value;
}

void GlMarbleShader::fill(QPainter& painter, const QRectF& area) {
  if (area.isEmpty()) return;
  QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
  // The program works in the surface's device pixels, as gl_FragCoord does.
  const auto ratio = static_cast<float>(painter.device()->devicePixelRatioF());
  // Lets the painter finish its pending work before the raw OpenGL calls; endNativePainting() then
  // lets it restore the state it relies on.
  painter.beginNativePainting();
  program_.bind();
  for (size_t i = 0; i < values_.size(); ++i) {
    // Width and height are the first two uniforms: 300 at a ratio of 2 is sent as 600.
    const float value = i < 2 ? values_[i] * ratio : values_[i];
    program_.setUniformValue(locations_[i], value);
  }
  gl->glDisable(GL_BLEND);
  gl->glDisable(GL_DEPTH_TEST);
  gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
  program_.enableAttributeArray(0);
  program_.setAttributeArray(0, GL_FLOAT, kMarbleQuad.data(), 2);
  gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  program_.disableAttributeArray(0);
  program_.release();
  painter.endNativePainting();
}

}  // namespace nolvex
