/*
 * Feeds the insight tiles from the repository, publishing each answer as a value or an error. Most
 * cells come from perTaskChange, which ties one query to askPerTaskChange. Today's load does the
 * same with a clock added, while voice storage is measured when its cell is built. The live
 * session has its own task watch and timer, which share one read and end together on disposal.
 */
#include "state/shell/InsightCells.h"

#include <QTimer>

#include "core/Clock.h"
#include "platform/PlatformCells.h"
#include "state/repository/HabitStore.h"
#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskFocusStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/VoiceStorageUsage.h"

namespace nolvex {

namespace {

constexpr int kHeatmapDays = 280;
constexpr int kLiveSessionEveryMs = 20000;

// A cell that publishes one repository answer per task change.
template <class T>
StreamCell<T> perTaskChange(const char* name, std::function<Result<T>(TaskRepository&)> ask) {
  // The query is moved into the cell's build function, which keeps it and passes it on without
  // moving it, so that a later build still has it.
  return StreamCell<T>{
      name,
      [ask = std::move(ask)](Ref& ref, Emitter<T> out) { askPerTaskChange<T>(ref, out, ask); },
      kDropUnwatched};
}

}  // namespace

const StreamCell<std::optional<TaskBlock>> lastCompletedProvider =
    perTaskChange<std::optional<TaskBlock>>("lastCompletedProvider", [](TaskRepository& repo) {
      return repo.habits().lastCompleted();
    });

const StreamCell<std::vector<LaneBreakdown>> trackBreakdownProvider =
    perTaskChange<std::vector<LaneBreakdown>>("trackBreakdownProvider", [](TaskRepository& repo) {
      return repo.habits().trackBreakdown();
    });

const StreamCell<std::vector<DayActivity>> dailyActivityProvider =
    perTaskChange<std::vector<DayActivity>>("dailyActivityProvider", [](TaskRepository& repo) {
      return repo.habits().dailyActivity();
    });

// Puts the same question as dailyActivityProvider but names its span, 280 days or 40 full weeks,
// where the other leaves the span to the query.
const StreamCell<std::vector<DayActivity>> heatmapActivityProvider =
    perTaskChange<std::vector<DayActivity>>("heatmapActivityProvider", [](TaskRepository& repo) {
      return repo.habits().dailyActivity(kHeatmapDays);
    });

const StreamCell<std::optional<BestDay>> personalBestProvider =
    perTaskChange<std::optional<BestDay>>(
        "personalBestProvider", [](TaskRepository& repo) { return repo.habits().personalBest(); });

const StreamCell<TaskBlocks> chronicallyPushedProvider = perTaskChange<TaskBlocks>(
    "chronicallyPushedProvider",
    [](TaskRepository& repo) { return repo.habits().chronicallyPushed(); });

const StreamCell<TaskBlocks> onThisDayProvider = perTaskChange<TaskBlocks>(
    "onThisDayProvider", [](TaskRepository& repo) { return repo.habits().onThisDay(); });

const StreamCell<TodayLoad> todayLoadProvider{
    "todayLoadProvider",
    [](Ref& ref, Emitter<TodayLoad> out) {
      std::shared_ptr<const Clock> clock = ref.watch(clockProvider);
      // The time is taken inside the query and not when the cell is built, so an answer asked for
      // after midnight is about the new day.
      askPerTaskChange<TodayLoad>(ref, out, [clock](TaskRepository& repo) -> Result<TodayLoad> {
        auto load = repo.habits().scheduledLoadOn(clock->now());
        // A failed query is passed on as a failure, so that it cannot be mistaken for a day with
        // nothing scheduled.
        if (!load) return Result<TodayLoad>::failure(load.error());
        return Result<TodayLoad>::success(TodayLoad{load.value(), load.value() > TodayLoad::kMost});
      });
    },
    kDropUnwatched};

const StreamCell<VoiceStorage> voiceStorageProvider{
    "voiceStorageProvider",
    [](Ref& ref, Emitter<VoiceStorage> out) {
      // The folders are watched, so the storage is measured again when that cell changes.
      auto usage = voiceStorageUsage(*ref.watch(appFoldersProvider));
      if (usage) {
        out.value(usage.value());
      } else {
        out.error(usage.error());
      }
    },
    kDropUnwatched};

const StreamCell<std::optional<TaskFocusStore::LiveFocusSession>> liveSessionProvider{
    "liveSessionProvider",
    [](Ref& ref, Emitter<std::optional<TaskFocusStore::LiveFocusSession>> out) {
      auto repository = ref.watch(taskRepositoryProvider);
      // Reads started by the timer and by task changes each publish what they find.
      auto read = [repository, out] {
        // An absent session is a successful answer and is published as an empty value; only a
        // failed read becomes an error.
        auto live = repository->focus().liveFocusSession();
        if (live) {
          out.value(live.value());
        } else {
          out.error(live.error());
        }
      };
      auto watch = std::make_shared<DatabaseWatch>(
          repository->tasks().watchTaskChanges([read](const Result<quint64>&) { read(); }));
      // The timer has no parent, so nothing else deletes it: the disposal below must. Deleting it
      // also drops its connection, so no tick can publish after that.
      auto* timer = new QTimer();
      timer->setInterval(kLiveSessionEveryMs);
      QObject::connect(timer, &QTimer::timeout, read);
      timer->start();
      ref.onDispose([watch, timer] {
        watch->cancel();
        delete timer;
      });
    },
    kDropUnwatched};

}  // namespace nolvex
