/*
 * Decides whether a nudge is due, words it and works out what to remember. The kind that decide
 * returns selects the text in lines and the next memory in after, and that memory's time, count
 * and farewell flag steer the following decide. Nothing here keeps state or reads the clock: now
 * is passed in.
 */
#include "models/companion/Nudges.h"

#include <array>
#include <cstdlib>

namespace nolvex::Nudges {

NudgeKind decide(bool busy, bool nothingToday, const std::optional<QDateTime>& lastSeen,
                 const NudgeMemory& memory, const QDateTime& now, bool muted,
                 std::optional<int> usualHour, int openCount) {
  if (busy || nothingToday || muted || openCount <= 0 || memory.gaveUp) return NudgeKind::nothing;
  // The quiet time runs from the last nudge of whatever kind. A last nudge later than now gives a
  // negative distance, which also counts as quiet.
  if (memory.lastNudgeAt && memory.lastNudgeAt->secsTo(now) < kQuietSeconds) {
    return NudgeKind::nothing;
  }
  // This stands before the two ordinary kinds, so once three nudges are sent the next one due is
  // the farewell, whatever the hour or absence.
  if (memory.nudgesSent >= kNudgesBeforeFarewell) return NudgeKind::givingUp;
  if (lastSeen && lastSeen->secsTo(now) >= kAwaySeconds) return NudgeKind::beenAWhile;
  if (!usualHour) return NudgeKind::nothing;
  // Measured on the wall clock of now's local date, the way the user reads the hour.
  const qint64 msOfDay = now.toLocalTime().time().msecsSinceStartOfDay();
  // With a usual hour of 9, 10:30:00 is 5,400,000 ms away and still within reach. Working in
  // milliseconds keeps 10:30:00.500 out, which whole seconds would let in.
  const qint64 distanceMs = std::abs(msOfDay - qint64{*usualHour} * 3600 * 1000);
  return distanceMs <= kUsualHourReachSeconds * 1000 ? NudgeKind::itsYourTime : NudgeKind::nothing;
}

NudgeLines lines(NudgeKind kind, const std::optional<QString>& name, int openCount) {
  const QString trimmed = name.value_or(QString()).trimmed();
  const QString who = trimmed.isEmpty() ? QStringLiteral("you") : trimmed;
  const QString things =
      openCount == 1 ? QStringLiteral("one thing") : QStringLiteral("a few things");
  switch (kind) {
    case NudgeKind::itsYourTime:
      return {QStringLiteral("this is usually when you get going"),
              things + QStringLiteral(" is waiting whenever you are. no rush.")};
    case NudgeKind::beenAWhile:
      return {QStringLiteral("the timeline missed you"),
              things + QStringLiteral(" is still here, exactly where you left it.")};
    case NudgeKind::givingUp:
      return {QStringLiteral("i'll stop nudging"),
              QStringLiteral("these clearly aren't helping, ") + who +
                  QStringLiteral(". everything's saved — come back whenever.")};
    case NudgeKind::nothing:
      break;
  }
  return {};
}

NudgeMemory after(NudgeKind kind, const NudgeMemory& memory, const QDateTime& now) {
  switch (kind) {
    case NudgeKind::givingUp:
      // The farewell is not added to the count; it sets gaveUp, after which decide answers nothing
      // every time.
      return memory.stopped(now);
    case NudgeKind::itsYourTime:
    case NudgeKind::beenAWhile:
      return memory.sent(now);
    case NudgeKind::nothing:
      break;
  }
  return memory;
}

std::optional<int> usualHour(const QList<QDateTime>& completionTimes) {
  if (completionTimes.size() < kCompletionsForUsualHour) return std::nullopt;
  std::array<int, 24> counts{};
  for (const auto& time : completionTimes) ++counts[time.toLocalTime().time().hour()];
  int best = 0;
  for (int hour = 1; hour < 24; ++hour) {
    // The strict comparison settles ties: with three completions at 9 and three at 20, best stays
    // 9.
    if (counts[hour] > counts[best]) best = hour;
  }
  return best;
}

}  // namespace nolvex::Nudges
