#include "utils/format/CountFormat.h"

namespace nolvex {

QString formatCount(qint64 n) {
  // Negating in unsigned arithmetic keeps the smallest qint64 exact.
  const quint64 magnitude = n < 0 ? 0 - static_cast<quint64>(n) : static_cast<quint64>(n);
  const QString text = groupDigits(QString::number(magnitude));
  return n < 0 ? QLatin1Char('-') + text : text;
}

QString groupDigits(const QString& digits) {
  QString text;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += QLatin1Char(',');
    text += digits[i];
  }
  return text;
}

}  // namespace nolvex
