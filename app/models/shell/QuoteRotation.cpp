/*
 * Picks the quote for a moment by arithmetic alone, with no stored position. The time since the
 * epoch gives a slot number, the slot gives a run and a place in it, and the run number seeds the
 * shuffle. The same time, pool and hours therefore give the same quote again.
 */
#include "models/shell/QuoteRotation.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "utils/sound/SeededRandom.h"

namespace nolvex {

namespace {

constexpr const char* kSeedQuoteId = "seed-00";
constexpr qint64 kQuoteMsPerHour = 3'600'000;

// 0 … count − 1 in the order drawn for cycle: a Fisher–Yates shuffle over the seeded generator.
std::vector<int> quoteOrderFor(qint64 cycle, int count) {
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  SeededRandom random(static_cast<std::uint64_t>(cycle));
  // Each step swaps place i with one drawn from 0 to i, so order stays a permutation and no quote
  // repeats within a run.
  for (int i = count - 1; i > 0; --i) {
    std::swap(order[static_cast<std::size_t>(i)],
              order[static_cast<std::size_t>(random.nextInt(i + 1))]);
  }
  return order;
}

}  // namespace

const Quote& seedQuote() {
  static const Quote seed{
      QString::fromUtf8(kSeedQuoteId),
      QStringLiteral("You can't get the time back — so make it a movie worth watching back "
                     "without regrets."),
      QStringLiteral("@vantor"),
      QStringLiteral("時間は戻らない。だから後悔なく見返せる映画にしよう。")};
  return seed;
}

QDateTime quoteEpoch() {
  return QDateTime(QDate(2026, 8, 25), QTime(0, 0));
}

QList<Quote> quotePool(const QList<Quote>& userQuotes) {
  QList<Quote> pool{seedQuote()};
  pool.append(userQuotes);
  return pool;
}

Quote currentQuote(const QDateTime& time, const QList<Quote>& pool, qint64 hours) {
  const auto seeded = std::find_if(pool.begin(), pool.end(), [](const Quote& quote) {
    return quote.id == QLatin1String(kSeedQuoteId);
  });
  const Quote anchor = seeded != pool.end() ? *seeded : pool.front();
  QList<Quote> others;
  for (const Quote& quote : pool) {
    // Compares ids, so a further pool entry that carries the anchor's id is dropped as well.
    if (quote.id != anchor.id) others.append(quote);
  }
  if (others.isEmpty()) return anchor;
  // The lower bound also keeps the division below from dividing by zero.
  const qint64 slotHours = std::clamp<qint64>(hours, kFewestQuoteShuffleHours,
                                              kMostQuoteShuffleHours);
  const QDateTime epoch = quoteEpoch();
  const qint64 slot = time < epoch ? 0 : epoch.msecsTo(time) / (slotHours * kQuoteMsPerHour);
  const qint64 runLength = others.size() + 1;
  const qint64 index = slot % runLength;
  if (index == 0) return anchor;
  // With 6 hours and three other quotes a run has 4 slots. At 31 hours past the epoch the slot is
  // 5, so the run is 1 and the index 1, which shows the first quote drawn for run 1. Adding a
  // quote changes the run length and so may change the quote shown at once.
  const std::vector<int> order = quoteOrderFor(slot / runLength, static_cast<int>(others.size()));
  return others[order[static_cast<std::size_t>(index - 1)]];
}

}  // namespace nolvex
