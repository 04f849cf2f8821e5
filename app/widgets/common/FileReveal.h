#pragma once
// How a file is shown in the desktop's file browser; tests bind a recorder.

#include <QString>
#include <functional>

#include "core/cells/Cells.h"

namespace nolvex {

using FileRevealer = std::function<bool(const QString& path)>;

// The platform's revealFile unless bound otherwise.
extern const Cell<FileRevealer> fileRevealerProvider;

}  // namespace nolvex
