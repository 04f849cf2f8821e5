#pragma once
// The cards that sum up the user's day: what runs now, what slipped, free time, what comes next,
// what is left and how tomorrow starts, in a "now" set and an "ahead" set.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

enum class BriefSlot { now, ahead };

inline QString cellKeyText(BriefSlot slot) {
  return slot == BriefSlot::now ? QStringLiteral("now") : QStringLiteral("ahead");
}

struct DayBrief {
  BriefSlot slot = BriefSlot::now;
  QString heading;
  QString line;
  std::optional<QString> detail;
  // Only cards about one task can be tapped.
  std::optional<QString> taskId;
  // Rank within the set; higher comes first.
  int weight = 0;
  bool operator==(const DayBrief&) const = default;
};

// The trimmed title, or "Untitled task" when nothing is left.
QString briefTitle(const TaskBlock& task);

// The cards of both sets for that moment: the now set, then the ahead set, each by weight with
// equal weights in the order they were made.
QList<DayBrief> buildDayBriefs(const std::vector<TaskBlock>& tasks, const QDateTime& now);

}  // namespace nolvex
