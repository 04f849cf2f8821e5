/*
 * Works out the quote to show from the clock's latest tick, the quote pool and the slot length in
 * hours. Pool and hours derive from the app-wide row, so a changed row reaches
 * currentQuoteProvider through them, while the tick makes it compute again as time passes.
 */
#include "state/dashboard/QuoteCells.h"

#include <chrono>

#include "core/Clock.h"
#include "models/shell/QuoteRotation.h"
#include "state/notifications/NowTicks.h"
#include "state/settings/AppStatsCells.h"

namespace nolvex {

namespace {

// Five minutes: a slot that ends between two ticks is noticed at the next one, so the quote can
// change up to about five minutes late.
constexpr std::chrono::seconds kQuoteClockInterval{300};

}  // namespace

const Cell<QList<Quote>> quotePoolProvider{"quotePoolProvider", [](Ref& ref) {
                                             const auto& row = ref.watch(appStatsProvider);
                                             if (!row.hasValue() || !row.value()) {
                                               // Having no row is treated as having no user quotes,
                                               // so the pool is put together in one way.
                                               return quotePool({});
                                             }
                                             return quotePool(
                                                 decodeQuotes(row.value()->userQuotesJson));
                                           }};

const StreamCell<QDateTime> quoteClockProvider{
    "quoteClockProvider",
    [](Ref& ref, Emitter<QDateTime> out) { emitNowEvery(ref, std::move(out), kQuoteClockInterval); }};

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
                                         // Until the first tick the clock is asked directly, so
                                         // there is a quote from the start.
                                         const QDateTime now = tick.hasValue()
                                                                   ? tick.value()
                                                                   : ref.read(clockProvider)->now();
                                         return currentQuote(now, ref.watch(quotePoolProvider),
                                                             ref.watch(quoteShuffleHoursProvider));
                                       }};

}  // namespace nolvex
