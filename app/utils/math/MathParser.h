#pragma once
// Parses TeX math source into a MathList, or reports where and why it cannot.

#include <QString>
#include <optional>

#include "utils/math/MathNode.h"

namespace nolvex::math {

// Sources from users and agents are bounded so that parsing and layout never recurse deeply.
constexpr int kMaxMathSourceLength = 4000;
constexpr int kMaxMathNesting = 32;

struct MathParseError {
  int position = 0;  // index into the source where the parser stopped
  QString message;
};

struct MathParse {
  MathList list;
  std::optional<MathParseError> error;
  bool ok() const { return !error.has_value(); }
};

MathParse parseMath(const QString& source);

}  // namespace nolvex::math
