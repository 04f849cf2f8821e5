#pragma once
// One run of text read from inline markup, with its style.

#include <QString>

#include "utils/markup/MarkupStyle.h"

namespace nolvex {

struct MarkupSpan {
  QString text;
  MarkupStyle style;

  // "\"text\"(bold+italic)".
  QString toString() const {
    return QLatin1Char('"') + text + QStringLiteral("\"(") + style.toString() + QLatin1Char(')');
  }

  bool operator==(const MarkupSpan&) const = default;
};

}  // namespace nolvex
