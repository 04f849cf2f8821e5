/*
 * Builds the section's texts from values passed in, the current time included, so the same
 * arguments give the same text.
 */
#include "models/webapi/ApiTokenTexts.h"

#include <QStringList>

namespace nolvex::ApiTokenTexts {

QString _ago(const QDateTime& then, const QDateTime& now) {
  // Negative for a future time, which the first test below catches.
  const qint64 seconds = then.secsTo(now);
  const qint64 minutes = seconds / 60;
  const qint64 hours = minutes / 60;
  const qint64 days = hours / 24;
  if (minutes < 1) return QStringLiteral("just now");
  if (hours < 1) return QStringLiteral("%1 min ago").arg(minutes);
  if (days < 1) return QStringLiteral("%1 h ago").arg(hours);
  // Counts elapsed time, not calendar days: 24 up to just under 48 hours is "yesterday", and 50
  // hours is "2 days ago".
  if (days < 2) return QStringLiteral("yesterday");
  return QStringLiteral("%1 days ago").arg(days);
}

QString example(const QString& apiBase, const QString& token) {
  // The closing backslashes continue the shell command, so the four lines paste as one. The path
  // is appended with its own slash, so apiBase should end without one.
  return QStringList{
      QStringLiteral("curl -X POST %1/v1/tasks \\").arg(apiBase),
      QStringLiteral("  -H \"Authorization: Bearer %1\" \\").arg(token),
      QStringLiteral("  -H \"Content-Type: application/json\" \\"),
      QStringLiteral("  -d '{\"title\": \"Call the bank\", \"minutes\": 15}'"),
  }
      .join(QLatin1Char('\n'));
}

QString whatATaskCanCarry(const QString& apiBase) {
  return QStringLiteral(
             "POST %1/v1/tasks with a JSON body: \"title\" (required), \"notes\", \"start\" (ISO "
             "8601, e.g. 2026-09-22T09:00:00+05:45), \"minutes\" (1 to 1440) and \"tags\" (a "
             "list). GET /v1/me checks a token works. Sixty requests a minute per token.")
      .arg(apiBase);
}

}  // namespace nolvex::ApiTokenTexts
