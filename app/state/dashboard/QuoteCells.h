#pragma once
// The quote pool as the app-wide row stores it, the quote clock and the quote to show now.

#include <QDateTime>
#include <QList>

#include "core/cells/Cells.h"
#include "models/shell/Quote.h"

namespace nolvex {

// The built-in line, then the stored user quotes; follows the app-wide row.
extern const Cell<QList<Quote>> quotePoolProvider;
// The present time at once, then every 300 seconds.
extern const StreamCell<QDateTime> quoteClockProvider;
// The stored slot length in hours; 6 when unset or before the row arrives.
extern const Cell<qint64> quoteShuffleHoursProvider;
// The quote of the clock's latest time (the present until it has one), the pool and the hours.
extern const Cell<Quote> currentQuoteProvider;

}  // namespace nolvex
