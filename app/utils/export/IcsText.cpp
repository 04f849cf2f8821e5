/*
 * Makes the text pieces of an iCalendar file. Escaping works on a single value and folding on a
 * whole content line, so a value is escaped first and folded as part of its line; the other way
 * round, the fold's own line breaks would be escaped as text. Date-times are formatted on their
 * own, from digits that need no escape.
 */
#include "utils/export/IcsText.h"

#include <algorithm>

namespace nolvex {
namespace {

constexpr qsizetype kIcsFirstPieceUnits = 75;
// One less than the first piece, because the space in front takes up a unit: 1 + 74 = 75.
constexpr qsizetype kIcsFurtherPieceUnits = 74;

}  // namespace

QString escapeIcsText(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 8 + 4);
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text.at(i);
    switch (c.unicode()) {
      case u'\\':
        out += QLatin1String("\\\\");
        break;
      case u',':
        out += QLatin1String("\\,");
        break;
      case u';':
        out += QLatin1String("\\;");
        break;
      case u'\r':
        // Skips the LF of a CR LF pair, so the pair gives one escaped break and not two.
        if (i + 1 < size && text.at(i + 1) == u'\n') ++i;
        out += QLatin1String("\\n");
        break;
      case u'\n':
        out += QLatin1String("\\n");
        break;
      default:
        out += c;
    }
  }
  return out;
}

QString foldIcsLine(const QString& line) {
  if (line.size() <= kIcsFirstPieceUnits) return line;
  QString out;
  // Each break adds three units: CR, LF and the space.
  out.reserve(line.size() + (line.size() / kIcsFurtherPieceUnits + 1) * 3);
  qsizetype position = 0;
  qsizetype width = kIcsFirstPieceUnits;
  while (position < line.size()) {
    qsizetype take = std::min(width, line.size() - position);
    // Only a cut inside the line can split a pair, and take > 1 keeps a piece from shrinking to
    // nothing, so each round moves on. A line of 160 units without pairs gives pieces of 75, 74
    // and 11.
    const bool cutsPair = position + take < line.size() && take > 1 &&
                          line.at(position + take - 1).isHighSurrogate() &&
                          line.at(position + take).isLowSurrogate();
    if (cutsPair) --take;
    if (position > 0) out += QLatin1String("\r\n ");
    out += QStringView(line).mid(position, take);
    position += take;
    width = kIcsFurtherPieceUnits;
  }
  return out;
}

QString icsDateTime(const QDateTime& time, bool utc) {
  const QDateTime shown = utc ? time.toUTC() : time.toLocalTime();
  const QDate day = shown.date();
  const QTime clock = shown.time();
  QString text = QString::asprintf("%04d%02d%02dT%02d%02d%02d", day.year(), day.month(), day.day(),
                                   clock.hour(), clock.minute(), clock.second());
  if (utc) text += QLatin1Char('Z');
  return text;
}

}  // namespace nolvex
