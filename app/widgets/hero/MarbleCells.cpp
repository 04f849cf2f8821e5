/*
 * Gives the marble its default program path and tells, by asking for a GL context, whether the GPU
 * can draw it.
 */
#include "widgets/hero/MarbleCells.h"

#include "widgets/hero/GlMarbleSurface.h"
#include "widgets/hero/MarbleShader.h"

namespace nolvex {

const Cell<QString> marbleShaderPathProvider{
    "marbleShaderPathProvider", [](Ref&) { return QString::fromLatin1(kMarbleShaderPath); }};

const Cell<bool> marbleOnGpuProvider{"marbleOnGpuProvider",
                                     [](Ref&) { return glContextAvailable(); }};

}  // namespace nolvex
