#include "state/notifications/AlertCandidates.h"

#include <QStringList>

#include "utils/dates/LocalDays.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {
namespace {

constexpr qint64 kLateWindowMs = 120 * 1000;  // an alert may come this long after its moment
constexpr qint64 kCreationGapSecs = 120;      // a task made this close to its start is not news
constexpr qint64 kWarningLeadSecs = 300;      // the "in 5 minutes" warning
constexpr qint64 kWarnedTaskMinSecs = 900;    // only tasks at least this long are warned of

// Local date-time without a zone, to the millisecond: the moment part of a key.
QString keyTime(const QDateTime& time) {
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Whether the moment has come and lies at most the late window before now.
bool isDueNow(const QDateTime& moment, const QDateTime& now) {
  const qint64 late = moment.msecsTo(now);
  return late >= 0 && late <= kLateWindowMs;
}

enum class AlertableState { none, upcoming, active };

// Stored state names; an unknown name reads as upcoming, the state of a new task.
AlertableState alertableState(const QString& state) {
  static const QStringList kFinished{QStringLiteral("completed"), QStringLiteral("missed"),
                                     QStringLiteral("partial"), QStringLiteral("cancelled")};
  if (state == QLatin1String("active")) return AlertableState::active;
  if (kFinished.contains(state)) return AlertableState::none;
  return AlertableState::upcoming;
}

QString trimmedOr(const QString& text, const QString& fallback) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

// A sealed task keeps its title to itself, also on the desktop.
QString taskName(const TaskBlock& block) {
  if (block.sealCodeHash && !block.sealCodeHash->isEmpty()) return QStringLiteral("Sealed task");
  return trimmedOr(block.title, QStringLiteral("Untitled task"));
}

void addTaskCandidates(const TaskBlock& block, const QDateTime& now, QList<AlertCandidate>& out) {
  const AlertableState state = alertableState(block.state);
  if (state == AlertableState::none) return;
  if (qAbs(block.createdAt.secsTo(block.start)) < kCreationGapSecs) return;
  const QString name = taskName(block);
  const QString times = formatClock(block.start) + QStringLiteral(" to ") + formatClock(block.end);
  const QRgb color = static_cast<QRgb>(block.colorValue);
  const QString start = keyTime(block.start);
  if (state == AlertableState::upcoming && block.start.secsTo(block.end) >= kWarnedTaskMinSecs &&
      isDueNow(block.start.addSecs(-kWarningLeadSecs), now)) {
    out.append({QStringLiteral("soon:") + block.id + QLatin1Char(':') + start, AlertKind::soon,
                QStringLiteral("In 5 minutes — ") + name, times, color, block.id});
  }
  if (isDueNow(block.start, now)) {
    out.append({QStringLiteral("block:") + block.id + QLatin1Char(':') + start, AlertKind::start,
                QStringLiteral("Starting now — ") + name, times, color, block.id});
  }
}

AlertCandidate occasionCandidate(const DueOccasion& occasion, const QDateTime& now) {
  const QString name = trimmedOr(occasion.marker.label, QStringLiteral("Occasion"));
  const QDate dueDay = occasion.due.toLocalTime().date();
  AlertCandidate candidate{
      QStringLiteral("occasion:") + occasion.marker.id + QLatin1Char(':') +
          keyTime(localAt(dueDay)) + QLatin1Char(':') +
          (occasion.isLeadUp ? QStringLiteral("true") : QStringLiteral("false")),
      AlertKind::occasion,
      name,
      QStringLiteral("Today"),
      std::nullopt,
      std::nullopt};
  if (occasion.isLeadUp) {
    // Calendar days, so a daylight-saving change never turns "tomorrow" into "in 0 days".
    const qint64 days = now.toLocalTime().date().daysTo(dueDay);
    candidate.title +=
        days == 1 ? QStringLiteral(" tomorrow") : QStringLiteral(" in %1 days").arg(days);
    candidate.body = QStringLiteral("On ") + formatDate(occasion.due);
  }
  return candidate;
}

}  // namespace

QList<AlertCandidate> alertCandidates(const QList<TaskBlock>& blocks, const QList<Marker>& markers,
                                      const QDateTime& now, const QList<DueOccasion>& occasions) {
  QList<AlertCandidate> out;
  for (const TaskBlock& block : blocks) addTaskCandidates(block, now, out);
  for (const Marker& marker : markers) {
    if (!marker.notify || !isDueNow(marker.time, now)) continue;
    out.append({QStringLiteral("marker:") + marker.id + QLatin1Char(':') + keyTime(marker.time),
                AlertKind::marker, trimmedOr(marker.label, QStringLiteral("Marker")),
                QStringLiteral("Marker at ") + formatClock(marker.time), std::nullopt,
                std::nullopt});
  }
  // A muted marker stays quiet on its occasions too.
  for (const DueOccasion& occasion : occasions) {
    if (occasion.marker.notify) out.append(occasionCandidate(occasion, now));
  }
  return out;
}

}  // namespace nolvex
