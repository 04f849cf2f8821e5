/*
 * Combines and names style flags; the names come out in a fixed order, so equal styles give equal
 * strings.
 */
#include "utils/markup/MarkupStyle.h"

#include <QStringList>

namespace nolvex {

MarkupStyle MarkupStyle::copyWith(const MarkupStyleChange& change) const {
  // The values must follow the field order of MarkupStyle. A change holding false clears a flag,
  // while an absent one keeps it.
  return {change.bold.value_or(bold), change.italic.value_or(italic), change.code.value_or(code),
          change.strike.value_or(strike)};
}

QString MarkupStyle::toString() const {
  QStringList names;
  if (bold) names << QStringLiteral("bold");
  if (italic) names << QStringLiteral("italic");
  if (code) names << QStringLiteral("code");
  if (strike) names << QStringLiteral("strike");
  return names.isEmpty() ? QStringLiteral("plain") : names.join(QLatin1Char('+'));
}

}  // namespace nolvex
