#pragma once
// The rules of the companion's nudges: whether to nudge, the words, and the memory afterwards.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "models/companion/NudgeMemory.h"

namespace nolvex {

enum class NudgeKind { nothing, itsYourTime, beenAWhile, givingUp };

struct NudgeLines {
  QString title;
  QString body;
};

namespace Nudges {

inline constexpr qint64 kQuietSeconds = 20 * 60 * 60;
inline constexpr qint64 kAwaySeconds = 48 * 60 * 60;
inline constexpr qint64 kUsualHourReachSeconds = 90 * 60;
inline constexpr std::int64_t kNudgesBeforeFarewell = 3;
inline constexpr qsizetype kCompletionsForUsualHour = 5;

NudgeKind decide(bool busy, bool nothingToday, const std::optional<QDateTime>& lastSeen,
                 const NudgeMemory& memory, const QDateTime& now, bool muted,
                 std::optional<int> usualHour, int openCount);

// Addresses the user by name ("you" when none) and counts "one thing" or "a few things".
NudgeLines lines(NudgeKind kind, const std::optional<QString>& name, int openCount);

NudgeMemory after(NudgeKind kind, const NudgeMemory& memory, const QDateTime& now);

// The local hour with the most completions (the lower on a tie); none with fewer than 5.
std::optional<int> usualHour(const QList<QDateTime>& completionTimes);

}  // namespace Nudges

}  // namespace nolvex
