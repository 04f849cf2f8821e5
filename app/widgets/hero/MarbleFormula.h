#pragma once
// The liquid marble computed on the CPU, twin of "shaders/liquid_marble.frag": used where no
// GL context exists and as the reference the GL picture is checked against.

#include <QImage>
#include <QSize>
#include <array>

namespace nolvex {

// The program's five float uniforms, in their order: width, height, time, speed, mono.
using MarbleUniforms = std::array<float, 5>;

// The marble's colour at a pixel centre (x, y) of an area, y downwards; 0 … 1 per channel.
std::array<float, 3> marbleColorAt(float x, float y, const MarbleUniforms& uniforms);

// The marble of the area uniforms[0] × uniforms[1] sampled onto an opaque image of `pixels`
// (a fraction of the area, scaled up by whoever draws it); null for an empty size.
QImage renderMarble(const MarbleUniforms& uniforms, QSize pixels);

}  // namespace nolvex
