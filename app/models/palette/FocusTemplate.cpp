/*
 * Turns the numbers of a focus template into its total length and its one-line rhythm text, and
 * supplies the built-in templates and the user's own. A break counts only between two rounds, and
 * both the total and the text follow that rule. The templates are plain values, so nothing here
 * changes one after it is made.
 */
#include "models/palette/FocusTemplate.h"

namespace nolvex {

namespace {

// Whole minutes as "45m", "1h" or "1h 30m".
QString minutesText(FocusTemplate::Minutes length) {
  const qint64 minutes = length.count();
  if (minutes < 60) return QString::number(minutes) + QLatin1Char('m');
  const qint64 hours = minutes / 60;
  if (minutes % 60 == 0) return QString::number(hours) + QLatin1Char('h');
  // Reached only from 61 minutes up with a remainder: 90 gives 1 hour and 30 minutes, while 60 has
  // already returned as "1h".
  return QStringLiteral("%1h %2m").arg(hours).arg(minutes % 60);
}

}  // namespace

bool FocusTemplate::hasBreaks() const {
  return rounds >= 2 && breakLength > Minutes{0};
}

FocusTemplate::Minutes FocusTemplate::total() const {
  // Three rounds of 50 with breaks of 15 give 150 + 30 = 180 minutes. The max keeps zero rounds
  // from subtracting a break.
  return work * rounds + breakLength * std::max(rounds - 1, 0);
}

QString FocusTemplate::rhythm() const {
  if (!hasBreaks()) return minutesText(work) + QStringLiteral(" straight through");
  return minutesText(work) + QStringLiteral(" work · ") + minutesText(breakLength) +
         QStringLiteral(" break · ") + QString::number(rounds) + QStringLiteral(" rounds");
}

FocusTemplate customFocusTemplate(FocusTemplate::Minutes work, FocusTemplate::Minutes breakLength,
                                  int rounds) {
  // Filled by position: work and breakLength have the same type, so swapping them would still
  // compile.
  return FocusTemplate{QStringLiteral("custom"),
                       QStringLiteral("Custom"),
                       QStringLiteral("Your own rhythm"),
                       work,
                       breakLength,
                       rounds};
}

const QList<FocusTemplate>& builtInFocusTemplates() {
  using std::chrono::minutes;
  // Built once on the first call and kept until the program ends, so the returned reference stays
  // valid for callers.
  static const QList<FocusTemplate> templates = {
      {QStringLiteral("quick-15"), QStringLiteral("15 minutes"), QStringLiteral("One short push"),
       minutes(15), minutes(0), 1},
      {QStringLiteral("focus-45"), QStringLiteral("45 minutes"), QStringLiteral("A single sitting"),
       minutes(45), minutes(0), 1},
      {QStringLiteral("deep-3h"), QStringLiteral("3 hours"),
       QStringLiteral("A morning, in three passes"), minutes(50), minutes(15), 3},
      {QStringLiteral("day-6h"), QStringLiteral("6 hours"), QStringLiteral("A full working day"),
       minutes(60), minutes(15), 5},
      {QStringLiteral("pomodoro"), QStringLiteral("Pomodoro"),
       QStringLiteral("The classic 25/5, four rounds"), minutes(25), minutes(5), 4},
      {QStringLiteral("fifty-two"), QStringLiteral("52 / 17"),
       QStringLiteral("Longer runs, real breaks"), minutes(52), minutes(17), 3},
      {QStringLiteral("ultradian"), QStringLiteral("90 / 20"),
       QStringLiteral("Two deep blocks, for heavy work"), minutes(90), minutes(20), 2},
  };
  return templates;
}

}  // namespace nolvex
