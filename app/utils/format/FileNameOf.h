#pragma once
// The file name at the end of a path written with "/" or "\" separators.

#include <QString>

namespace nolvex {

// The part after the last separator; the whole path without one; empty when it ends with one.
QString fileNameOf(const QString& path);

}  // namespace nolvex
