#include "state/dashboard/QuoteCells.h"

#include <chrono>
#include <functional>
#include <memory>

#include "core/Clock.h"
#include "models/shell/QuoteRotation.h"
#include "state/notifications/AlertTimers.h"
#include "state/settings/AppStatsCells.h"

namespace nolvex {

namespace {

constexpr std::chrono::seconds kQuoteClockInterval{300};

}  // namespace

const Cell<QList<Quote>> quotePoolProvider{"quotePoolProvider", [](Ref& ref) {
                                             const auto& row = ref.watch(appStatsProvider);
                                             if (!row.hasValue() || !row.value()) {
                                               return quotePool({});
                                             }
                                             return quotePool(
                                                 decodeQuotes(row.value()->userQuotesJson));
                                           }};

const StreamCell<QDateTime> quoteClockProvider{
    "quoteClockProvider", [](Ref& ref, Emitter<QDateTime> out) {
      auto timers = ref.read(alertTimersProvider);
      auto clock = ref.read(clockProvider);
      auto pending = std::make_shared<std::unique_ptr<PendingTimer>>();
      auto tick = std::make_shared<std::function<void()>>();
      *tick = [out, timers, clock, pending, weakTick = std::weak_ptr(tick)] {
        out.value(clock->now());
        *pending = timers->start(kQuoteClockInterval, [weakTick] {
          if (auto again = weakTick.lock()) (*again)();
        });
      };
      (*tick)();
      ref.onDispose([tick, pending]() mutable {
        pending->reset();
        tick.reset();
      });
    }};

const Cell<qint64> quoteShuffleHoursProvider{
    "quoteShuffleHoursProvider", [](Ref& ref) -> qint64 {
      const auto& row = ref.watch(appStatsProvider);
      if (!row.hasValue() || !row.value() || !row.value()->quoteShuffleHours) {
        return kDefaultQuoteShuffleHours;
      }
      return *row.value()->quoteShuffleHours;
    }};

const Cell<Quote> currentQuoteProvider{"currentQuoteProvider", [](Ref& ref) {
                                         const auto& tick = ref.watch(quoteClockProvider);
                                         const QDateTime now = tick.hasValue()
                                                                   ? tick.value()
                                                                   : ref.read(clockProvider)->now();
                                         return currentQuote(now, ref.watch(quotePoolProvider),
                                                             ref.watch(quoteShuffleHoursProvider));
                                       }};

}  // namespace nolvex
