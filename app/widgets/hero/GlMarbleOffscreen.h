#pragma once
// Renders the marble program through OpenGL into an image, away from any window: for comparing
// the GPU picture with the CPU one and for timing it.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

#include "widgets/hero/MarbleFormula.h"

namespace nolvex {

// The program's picture at `pixels` (uniforms 0 and 1 taken as that size); none when no GL
// context can be made here or the program will not compile. `repeat` draws it that many times
// (for timing) before reading it back.
std::optional<QImage> renderMarbleWithGl(const QByteArray& source, const MarbleUniforms& uniforms,
                                         QSize pixels, int repeat = 1);

}  // namespace nolvex
