/*
 * Turns a repeat series, its shares by weekday and a routine's streak into plain values and texts
 * ready to draw. Each function works from its arguments alone. The only chain is seriesHistoryFor,
 * whose counts seriesCountsText puts into words.
 */
#include "models/inspector/SeriesRows.h"

#include <cmath>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

std::optional<SeriesHistory> seriesHistoryFor(const std::vector<TaskBlock>& instances) {
  if (instances.size() < 2) return std::nullopt;
  SeriesHistory history;
  history.total = static_cast<int>(instances.size());
  for (const TaskBlock& instance : instances) {
    const BlockState state = BlockStateX::fromName(instance.state);
    if (state == BlockState::completed) ++history.done;
    if (state == BlockState::missed) ++history.missed;
  }
  // The start is held at 0 for short series: 45 instances give positions 15 to 44, 12 instances
  // give 0 to 11.
  for (int i = std::max(0, history.total - kSeriesCellLimit); i < history.total; ++i) {
    history.cellPositions.append(i);
  }
  return history;
}

QString seriesCountsText(const SeriesHistory& history) {
  return QStringLiteral("%1 done · %2 missed of %3")
      .arg(history.done)
      .arg(history.missed)
      .arg(history.total);
}

QString seriesStateWord(BlockState state) {
  switch (state) {
    case BlockState::completed:
      return QStringLiteral("done");
    case BlockState::missed:
      return QStringLiteral("missed");
    case BlockState::partial:
      return QStringLiteral("partly done");
    case BlockState::cancelled:
      return QStringLiteral("cancelled");
    case BlockState::upcoming:
    case BlockState::active:
      break;
  }
  return QStringLiteral("still to come");
}

std::optional<QList<WeekdayBar>> weekdayBarsFor(const std::array<double, 7>& shares) {
  static const std::array<const char*, 7> kWeekdayLetters{"M", "T", "W", "T", "F", "S", "S"};
  int best = -1;
  for (int day = 0; day < 7; ++day) {
    // The strict comparison keeps the earlier day on a tie, and best stays -1 when no share is
    // above 0.
    if (shares[day] > 0 && (best < 0 || shares[day] > shares[best])) best = day;
  }
  if (best < 0) return std::nullopt;
  QList<WeekdayBar> bars;
  for (int day = 0; day < 7; ++day) {
    WeekdayBar bar;
    bar.letter = QString::fromLatin1(kWeekdayLetters[day]);
    bar.share = shares[day];
    bar.best = day == best;
    // The negated test also makes a NaN share flat, which keeps it away from the rounding below.
    bar.flat = !(shares[day] > 0);
    if (bar.flat) {
      bar.tooltip = QStringLiteral("nothing resolved on this day");
    } else {
      // A share of 0.5 gives height 19. The cap applies to the height alone, so 1.2 fills the 34
      // of the slot while the tooltip reads 120%.
      bar.height = 30 * std::min(shares[day], 1.0) + 4;
      bar.tooltip = QStringLiteral("%1% done").arg(std::lround(shares[day] * 100));
    }
    bars.append(bar);
  }
  return bars;
}

QString routineLineFor(int members, int streakDays) {
  if (streakDays < 1) return QStringLiteral("%1 tasks in this routine").arg(members);
  return QStringLiteral("%1 tasks · %2 day%3 together")
      .arg(members)
      .arg(streakDays)
      .arg(streakDays == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace nolvex
