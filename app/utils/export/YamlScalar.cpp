/*
 * Decides whether a value can stand bare and otherwise writes it as a double-quoted scalar. Both
 * steps use the same test for control characters, so one that forces the quotes is also escaped
 * inside them.
 */
#include "utils/export/YamlScalar.h"

namespace nolvex {
namespace {

bool isYamlControl(QChar c) {
  const char16_t unit = c.unicode();
  // The C0 and C1 controls, and the two separators a YAML reader takes for line breaks.
  return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 ||
         unit == 0x2029;
}

// A backslash alone does not force quotes, since a bare scalar takes it literally; it is doubled
// only once the value is quoted.
bool yamlNeedsQuotes(const QString& value) {
  static const QString kQuotedAnywhere = QStringLiteral(":#-[]{}\"'");
  static const QString kQuotedAtStart = QStringLiteral("*&!|>%@`?");
  // front() needs a character, so the empty check comes first. These characters count only at the
  // start: a*b stays bare, *ab is quoted.
  if (!value.isEmpty() && kQuotedAtStart.contains(value.front())) return true;
  for (const QChar c : value) {
    if (kQuotedAnywhere.contains(c) || isYamlControl(c)) return true;
  }
  return false;
}

QString yamlQuoted(const QString& value) {
  QString out;
  out.reserve(value.size() + 8);
  out += QLatin1Char('"');
  for (const QChar c : value) {
    switch (c.unicode()) {
      case u'\\':
        out += QLatin1String("\\\\");
        break;
      case u'"':
        out += QLatin1String("\\\"");
        break;
      case u'\n':
        out += QLatin1String("\\n");
        break;
      case u'\r':
        out += QLatin1String("\\r");
        break;
      case u'\t':
        out += QLatin1String("\\t");
        break;
      default:
        if (isYamlControl(c)) {
          const auto unit = static_cast<unsigned>(c.unicode());
          out += unit <= 0xFF ? QString::asprintf("\\x%02X", unit)
                              : QString::asprintf("\\u%04X", unit);
        } else {
          out += c;
        }
    }
  }
  out += QLatin1Char('"');
  return out;
}

}  // namespace

QString yamlValue(const QString& value) {
  return yamlNeedsQuotes(value) ? yamlQuoted(value) : value;
}

}  // namespace nolvex
