#pragma once
// A second shader pass that draws a texture through a colour matrix and an opacity, giving what
// applyColorFilter gives on the CPU; compiled for the current OpenGL context.

#include <QOpenGLShaderProgram>
#include <memory>

#include "widgets/common/draw/ColorMatrix.h"

namespace nolvex {

class GlColorMatrixPass {
 public:
  // None when the program will not compile or link in the current context.
  static std::unique_ptr<GlColorMatrixPass> compile();

  // Fills the bound framebuffer's viewport with the 2D texture run through the matrix (colour
  // taken unpremultiplied, each channel clamped) and multiplied by the opacity; premultiplied out.
  void draw(unsigned texture, const ColorMatrix& matrix, double opacity);

 private:
  GlColorMatrixPass() = default;

  QOpenGLShaderProgram program_;
};

}  // namespace nolvex
