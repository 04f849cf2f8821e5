/*
 * Quotes a value only where a bare one would break up its CSV line.
 */
#include "utils/export/CsvField.h"

namespace nolvex {

QString csvField(const QString& value) {
  const bool needsQuotes = value.contains(u',') || value.contains(u'"') ||
                           value.contains(u'\n') || value.contains(u'\r');
  if (!needsQuotes) return value;
  QString quoted = value;
  // Inner quotes are doubled before the enclosing pair goes on, which must stay single: a"b
  // becomes "a""b".
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace nolvex
