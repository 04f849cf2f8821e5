/*
 * Splits each five-entry row of a colour matrix into four weights and a constant, then paints one
 * quad that samples the source texture through them. The context that was current in compile()
 * must be current again in draw(), and the caller binds the target framebuffer and sets the
 * viewport first. Blending and depth testing are left off afterwards, not restored.
 */
#include "widgets/hero/GlColorMatrixPass.h"

#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QVector4D>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/Diagnostics.h"

namespace nolvex {

namespace {

constexpr const char* kPassVertex =
    "attribute vec2 aCorner;\n"
    "varying vec2 vCoord;\n"
    "void main() {\n"
    "  vCoord = 0.5 * (aCorner + 1.0);\n"
    "  gl_Position = vec4(aCorner, 0.0, 1.0);\n"
    "}\n";

// The same arithmetic as the CPU filter: unpremultiply, weigh, add the constants, clamp, then
// premultiply by the clamped alpha times the opacity.
constexpr const char* kPassFragment =
    "#ifdef GL_ES\n"
    "precision highp float;\n"
    "#endif\n"
    "uniform sampler2D uPicture;\n"
    "uniform mat4 uWeights;\n"
    "uniform vec4 uConstants;\n"
    "uniform float uOpacity;\n"
    "varying vec2 vCoord;\n"
    "void main() {\n"
    "  vec4 p = texture2D(uPicture, vCoord);\n"
    "  vec4 c = p.a > 0.0 ? vec4(p.rgb / p.a, p.a) : vec4(0.0);\n"
    "  vec4 o = clamp(uWeights * c + uConstants, 0.0, 1.0);\n"
    "  float a = o.a * uOpacity;\n"
    "  gl_FragColor = vec4(o.rgb * a, a);\n"
    "}\n";

// Strip order: bottom left, bottom right, top left, top right, so four vertices give two triangles
// that cover clip space.
constexpr std::array<GLfloat, 8> kPassQuad{-1, -1, 1, -1, -1, 1, 1, 1};

}  // namespace

std::unique_ptr<GlColorMatrixPass> GlColorMatrixPass::compile() {
  std::unique_ptr<GlColorMatrixPass> pass(new GlColorMatrixPass());
  QOpenGLShaderProgram& program = pass->program_;
  // Must come before link(), since a location bound later does not affect a linked program; draw()
  // feeds the corners to 0 by number.
  program.bindAttributeLocation("aCorner", 0);
  if (!program.addShaderFromSourceCode(QOpenGLShader::Vertex, kPassVertex) ||
      !program.addShaderFromSourceCode(QOpenGLShader::Fragment, kPassFragment) ||
      !program.link()) {
    printDiagnostic(QStringLiteral("colour pass program did not compile"), program.log().trimmed());
    return nullptr;
  }
  return pass;
}

void GlColorMatrixPass::draw(unsigned texture, const ColorMatrix& matrix, double opacity) {
  QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
  const auto& m = matrix.m;
  const auto at = [&m](std::size_t i) { return static_cast<float>(m[i]); };
  // Rows give the output channels; QMatrix4x4 takes its values row by row.
  const QMatrix4x4 weights(at(0), at(1), at(2), at(3), at(5), at(6), at(7), at(8), at(10), at(11),
                           at(12), at(13), at(15), at(16), at(17), at(18));
  // The matrix keeps its constants on the 0 to 255 scale while the shader works from 0 to 1, so 51
  // becomes 0.2.
  const QVector4D constants(at(4) / 255.0f, at(9) / 255.0f, at(14) / 255.0f, at(19) / 255.0f);
  // std::clamp would hand a NaN back unchanged, so NaN is turned into 0, fully transparent.
  const double fade = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
  program_.bind();
  program_.setUniformValue("uPicture", 0);
  program_.setUniformValue("uWeights", weights);
  program_.setUniformValue("uConstants", constants);
  program_.setUniformValue("uOpacity", static_cast<float>(fade));
  gl->glActiveTexture(GL_TEXTURE0);
  gl->glBindTexture(GL_TEXTURE_2D, texture);
  gl->glDisable(GL_BLEND);
  gl->glDisable(GL_DEPTH_TEST);
  // With no buffer bound, the pointer below is read as client memory; with one bound it would
  // count as an offset into that buffer.
  gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
  program_.enableAttributeArray(0);
  program_.setAttributeArray(0, GL_FLOAT, kPassQuad.data(), 2);
  gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  program_.disableAttributeArray(0);
  program_.release();
  gl->glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace nolvex
