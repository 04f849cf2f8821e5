#pragma once
// The hash under which a sealed task keeps its code.

#include <QString>

namespace nolvex {

// h = 5381, then h = (h × 33 + c) mod 2^31 per UTF-16 unit; written in base 36.
QString hashSealCode(const QString& code);

}  // namespace nolvex
