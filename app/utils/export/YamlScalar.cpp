#include "utils/export/YamlScalar.h"

namespace nolvex {
namespace {

bool isYamlControl(QChar c) {
  const char16_t unit = c.unicode();
  return (unit < 0x20 && unit != u'\t') || (unit >= 0x7F && unit <= 0x9F);
}

bool yamlNeedsQuotes(const QString& value) {
  static const QString kQuotedAnywhere = QStringLiteral(":#-[]{}\"'");
  static const QString kQuotedAtStart = QStringLiteral("*&!|>%@`?");
  if (!value.isEmpty() && kQuotedAtStart.contains(value.front())) return true;
  for (const QChar c : value) {
    if (kQuotedAnywhere.contains(c) || isYamlControl(c)) return true;
  }
  return false;
}

}  // namespace

QString yamlValue(const QString& value) {
  if (!yamlNeedsQuotes(value)) return value;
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
      default:
        if (isYamlControl(c)) {
          out += QString::asprintf("\\x%02X", static_cast<unsigned>(c.unicode()));
        } else {
          out += c;
        }
    }
  }
  out += QLatin1Char('"');
  return out;
}

}  // namespace nolvex
