#pragma once
// The quote pool's built-in line and the rule that picks the quote of a moment: time is cut into
// slots of a chosen number of hours, and each run of slots shows the built-in line first and
// every user quote once, in an order drawn anew for each run.

#include <QDateTime>
#include <QList>

#include "models/shell/Quote.h"

namespace nolvex {

inline constexpr int kDefaultQuoteShuffleHours = 6;
inline constexpr int kFewestQuoteShuffleHours = 1;
inline constexpr int kMostQuoteShuffleHours = 168;

// The line that is always in the pool, first.
const Quote& seedQuote();

// Local midnight starting 25 August 2026: slot 0 begins here, and every earlier time is in it.
QDateTime quoteEpoch();

// The built-in line, then the stored user quotes.
QList<Quote> quotePool(const QList<Quote>& userQuotes);

// The quote to show at time; pool holds at least one quote. Hours outside 1 … 168 are clamped.
Quote currentQuote(const QDateTime& time, const QList<Quote>& pool, qint64 hours);

}  // namespace nolvex
