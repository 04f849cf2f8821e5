#pragma once
// Where the marble program comes from and whether it runs on the GPU, replaceable by tests and
// the harness.

#include <QString>

#include "core/cells/Cells.h"

namespace nolvex {

// The program's path; the application's asset unless replaced.
extern const Cell<QString> marbleShaderPathProvider;
// Whether the marble is drawn by the shader through OpenGL; true when a GL context can be made
// here (checked once), false on an offscreen display or without GL.
extern const Cell<bool> marbleOnGpuProvider;

}  // namespace nolvex
