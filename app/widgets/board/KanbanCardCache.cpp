/*
 * Keeps laid-out cards by task id, so that text is measured again only when something the card
 * shows has changed. The clock format, the font family and the text lift affect all cards, so a
 * change in one of them empties the cache at the next cardFor.
 */
#include "widgets/board/KanbanCardCache.h"

#include <QSet>

#include "utils/format/ClockPreference.h"
#include "widgets/board/KanbanStyle.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {

namespace {

// The values of a task that its card shows.
bool showsTheSame(const TaskBlock& a, const TaskBlock& b) {
  // A task value newly used by KanbanCard::from must be compared here too, or its card goes stale.
  return a.title == b.title && a.colorValue == b.colorValue && a.state == b.state &&
         a.priority == b.priority && a.checklistJson == b.checklistJson && a.start == b.start &&
         a.end == b.end && a.unscheduled == b.unscheduled;
}

}  // namespace

// The reference points into the cache; use it before the next call that may replace or drop the
// entry.
const KanbanCard& KanbanCardCache::cardFor(const TaskBlock& task) {
  const bool twelveHour = use12HourClock();
  const QString family = KanbanStyle::cardTitleFont().family();
  const bool lifted = smallTextLifted();
  if (twelveHour != twelveHour_ || family != family_ || lifted != lifted_) {
    entries_.clear();
    twelveHour_ = twelveHour;
    family_ = family;
    lifted_ = lifted;
  }
  auto found = entries_.find(task.id);
  if (found == entries_.end()) {
    found = entries_.emplace(task.id, Entry{task, KanbanCard::from(task)}).first;
  } else if (!showsTheSame(found->second.shown, task)) {
    found->second = Entry{task, KanbanCard::from(task)};
  }
  return found->second.card;
}

void KanbanCardCache::keepOnly(const QStringList& ids) {
  const QSet<QString> kept(ids.begin(), ids.end());
  for (auto it = entries_.begin(); it != entries_.end();) {
    // erase returns the following entry, so the loop has no step of its own.
    it = kept.contains(it->first) ? std::next(it) : entries_.erase(it);
  }
}

}  // namespace nolvex
