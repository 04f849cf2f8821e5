/*
 * Maps a tile kind to a short text and to the cells that text depends on, in two switches that
 * must change together. _glanceValue() reads the current cell values and formats them, while
 * watchGlanceCells() only reports that something changed, so the caller has to ask for the text
 * again. Neither switch has a default, which lets a compiler warn when a new kind is left out.
 * Some kinds show a fallback while nothing is loaded and others return none.
 */
#include "widgets/hero/GlanceValues.h"

#include <cmath>

#include "core/cells/Container.h"
#include "state/board/BoardCells.h"
#include "state/dashboard/HeroCells.h"
#include "state/focus/TimerNotifier.h"
#include "state/media/MediaCells.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskCells.h"
#include "state/settings/AppStatsCells.h"
#include "state/shell/InsightCells.h"
#include "state/shell/StatisticsCells.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/hero/HeroNow.h"
#include "widgets/hero/TileTexts.h"

namespace nolvex {

namespace {

// Null until the cell has a value, so the callers decide what unloaded data looks like.
template <class T>
const T* glanceLoaded(Container& container, const StreamCell<T>& cell) {
  return container.read(cell).valueOrNull();
}

// Not loaded and empty look the same here: none, not a 0.
template <class List>
std::optional<QString> glanceCount(const List* list) {
  if (!list || list->empty()) return std::nullopt;
  return QString::number(list->size());
}

// Joins two cases, the cell not loaded and loaded without a row, into one empty optional.
std::optional<AppStat> glanceRow(Container& container) {
  const auto* row = glanceLoaded(container, appStatsProvider);
  return row ? *row : std::nullopt;
}

std::optional<QString> timerGlance(Container& container) {
  const auto elapsed = container.read(timerProvider).state().elapsedAt(heroNow(container));
  if (elapsed.count() == 0) return std::nullopt;
  // duration_cast drops the remainder, so 125 seconds give 2m and 59 seconds give 0m; only an
  // elapsed time of exactly zero shows nothing.
  return QStringLiteral("%1m").arg(std::chrono::duration_cast<std::chrono::minutes>(elapsed).count());
}

std::optional<QString> mediaGlance(Container& container) {
  auto& media = container.read(mediaPlayerControllerProvider);
  if (media.state().isEmpty()) return std::nullopt;
  // The checks run left to right so that isPlaying() is reached only through an existing
  // controller; media without one shows the pause sign.
  const bool playing = media.hasPlayer() && media.controller() && media.controller()->isPlaying();
  return playing ? QStringLiteral("▶") : QStringLiteral("❚❚");
}

}  // namespace

std::optional<QString> _glanceValue(Container& container, HeroTile tile) {
  switch (tile) {
    case HeroTile::timer:
      return timerGlance(container);
    case HeroTile::focused: {
      const auto* stats = glanceLoaded(container, focusStatsProvider);
      return _hours(stats ? std::optional(stats->today) : std::nullopt);
    }
    case HeroTile::consistency: {
      const auto* ratio = glanceLoaded(container, consistencyProvider);
      // The pointer is null before loading, and the optional inside it is empty when there is no
      // ratio; both show a dash, so this tile always has text.
      if (!ratio || !*ratio) return QStringLiteral("—");
      // A ratio of 0.876 gives 87.6, which rounds to 88%.
      return QStringLiteral("%1%").arg(std::lround(**ratio * 100));
    }
    case HeroTile::dailyStreak: {
      const auto row = glanceRow(container);
      return QString::number(row ? row->openStreak : 0);
    }
    case HeroTile::taskStreaks: {
      const auto* streak = glanceLoaded(container, combinedTaskStreakProvider);
      return QString::number(streak ? *streak : 0);
    }
    case HeroTile::level: {
      const auto* level = glanceLoaded(container, levelProgressProvider);
      return QStringLiteral("L%1").arg(level ? level->level : 1);
    }
    case HeroTile::companion:
      return QStringLiteral("%1★").arg(container.read(showUpProgressProvider).stars);
    case HeroTile::pins:
      return glanceCount(glanceLoaded(container, pinsProvider));
    case HeroTile::unscheduled:
      return glanceCount(glanceLoaded(container, unscheduledProvider));
    case HeroTile::onThisDay:
      return glanceCount(glanceLoaded(container, onThisDayProvider));
    case HeroTile::pushed:
      return glanceCount(glanceLoaded(container, chronicallyPushedProvider));
    case HeroTile::dayLoad: {
      const auto* load = glanceLoaded(container, todayLoadProvider);
      if (!load) return std::nullopt;
      const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(load->load).count();
      if (minutes == 0) return std::nullopt;
      // Whole minutes round to the nearest hour, with halves going up: 90 shows 2h, 89 shows 1h
      // and 20 shows 0h.
      return QStringLiteral("%1h").arg(std::lround(static_cast<double>(minutes) / 60.0));
    }
    case HeroTile::trend: {
      const auto* days = glanceLoaded(container, dailyActivityProvider);
      if (!days || days->empty()) return std::nullopt;
      return _hours(days->back().focused);
    }
    case HeroTile::heatmap: {
      const auto* days = glanceLoaded(container, dailyActivityProvider);
      if (!days) return std::nullopt;
      // Counts days with at least one completion, not the completions: days of 3, 0 and 1 give 2.
      const auto active = std::count_if(days->begin(), days->end(),
                                        [](const DayActivity& day) { return day.completed > 0; });
      if (active == 0) return std::nullopt;
      return QString::number(active);
    }
    case HeroTile::personalBest: {
      const auto* best = glanceLoaded(container, personalBestProvider);
      if (!best || !*best) return std::nullopt;
      return _hours((*best)->focused);
    }
    case HeroTile::sessionRing: {
      const auto* session = glanceLoaded(container, liveSessionProvider);
      if (!session || !*session) return std::nullopt;
      return QStringLiteral("%1/%2").arg((*session)->done).arg((*session)->total);
    }
    case HeroTile::secondClock: {
      const auto row = glanceRow(container);
      // A missing row or offset counts as 0 and leaves the time unshifted; an offset of 90 minutes
      // adds 5400 seconds.
      const qint64 offset = row ? row->secondClockOffsetMinutes.value_or(0) : 0;
      return formatClock(heroNow(container).addSecs(offset * 60));
    }
    case HeroTile::dailyNote: {
      const auto* note = glanceLoaded(container, dailyNoteProvider);
      // The tests go from outer to inner, so the note is read only when it exists; a description
      // of spaces alone counts as no note.
      if (!note || !*note || (*note)->description.trimmed().isEmpty()) return std::nullopt;
      return QStringLiteral("✓");
    }
    case HeroTile::ambientVideo:
      return mediaGlance(container);
    case HeroTile::moodboard: {
      const BoardItems* items = currentBoardItems(container);
      if (!items || items->empty()) return std::nullopt;
      return QString::number(items->size());
    }
    case HeroTile::nowNext:
    case HeroTile::activity:
    case HeroTile::trackBreakdown:
    case HeroTile::lastCompleted:
    case HeroTile::backupNudge:
    case HeroTile::storage:
    case HeroTile::quotes:
    case HeroTile::games:
    case HeroTile::habits:
    case HeroTile::friends:
    case HeroTile::phone:
    case HeroTile::teamStatus:
      break;
  }
  // The tile shows no value while it is an icon.
  return std::nullopt;
}

void watchGlanceCells(Container& container, HeroTile tile, QObject* receiver,
                      std::function<void()> changed) {
  // The cell callback copies changed because it outlives this call, while the outer captures by
  // reference are used only before it returns.
  const auto on = [&](const auto& cell) {
    container.listen(cell, receiver, [changed](const auto&) { changed(); });
  };
  switch (tile) {
    case HeroTile::timer:
      on(timerProvider);
      // The elapsed time is worked out from the present moment, so it can move on without a change
      // in the timer's own state.
      on(timerTickProvider);
      break;
    case HeroTile::focused:
      on(focusStatsProvider);
      break;
    case HeroTile::consistency:
      on(consistencyProvider);
      break;
    case HeroTile::dailyStreak:
      on(appStatsProvider);
      break;
    case HeroTile::taskStreaks:
      on(combinedTaskStreakProvider);
      break;
    case HeroTile::level:
      on(levelProgressProvider);
      break;
    case HeroTile::companion:
      on(showUpProgressProvider);
      break;
    case HeroTile::pins:
      on(pinsProvider);
      break;
    case HeroTile::unscheduled:
      on(unscheduledProvider);
      break;
    case HeroTile::onThisDay:
      on(onThisDayProvider);
      break;
    case HeroTile::pushed:
      on(chronicallyPushedProvider);
      break;
    case HeroTile::dayLoad:
      on(todayLoadProvider);
      break;
    case HeroTile::trend:
    case HeroTile::heatmap:
      on(dailyActivityProvider);
      break;
    case HeroTile::personalBest:
      on(personalBestProvider);
      break;
    case HeroTile::sessionRing:
      on(liveSessionProvider);
      break;
    case HeroTile::secondClock:
      on(appStatsProvider);
      // The clock's text depends on the present moment as well as on the stored offset.
      on(timerTickProvider);
      break;
    case HeroTile::dailyNote:
      on(dailyNoteProvider);
      break;
    case HeroTile::ambientVideo:
      on(mediaPlayerControllerProvider);
      // Whether it plays is asked of the controller at reading time, so the tick brings a fresh
      // look even when the media cell reports no change.
      on(timerTickProvider);
      break;
    case HeroTile::moodboard:
      on(boardItemsProvider);
      break;
    // _glanceValue() has no text for these kinds, so there is nothing to follow.
    case HeroTile::nowNext:
    case HeroTile::activity:
    case HeroTile::trackBreakdown:
    case HeroTile::lastCompleted:
    case HeroTile::backupNudge:
    case HeroTile::storage:
    case HeroTile::quotes:
    case HeroTile::games:
    case HeroTile::habits:
    case HeroTile::friends:
    case HeroTile::phone:
    case HeroTile::teamStatus:
      break;
  }
}

}  // namespace nolvex
