/*
 * Builds the display text and the stored text of a monthly weekday rule; both branch on the same
 * optional ordinal, where absence means the last occurrence, and both take the day's name from
 * weekdayFullName.
 */
#include "models/schedule/RelativeRule.h"

#include "models/schedule/WeekdayNames.h"

namespace nolvex {
namespace {

QString ordinalSuffix(int number) {
  switch (number) {
    case 1:
      return QStringLiteral("st");
    case 2:
      return QStringLiteral("nd");
    case 3:
      return QStringLiteral("rd");
    default:
      return QStringLiteral("th");
  }
}

}  // namespace

QString RelativeRule::label() const {
  QString name = weekdayFullName(weekday);
  // Indexing the first character needs a non-empty name, and a weekday outside 1 to 7 gives an
  // empty one.
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  if (!ordinal) return QStringLiteral("Last ") + name;
  return QString::number(*ordinal) + ordinalSuffix(*ordinal) + QLatin1Char(' ') + name;
}

QString RelativeRule::encode() const {
  const QString which = ordinal ? QString::number(*ordinal) : QStringLiteral("last");
  return QStringLiteral("monthly:") + which + QLatin1Char(':') + weekdayFullName(weekday);
}

}  // namespace nolvex
