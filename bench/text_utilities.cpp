// Speed of the text helpers that run on every keystroke: the capture parser (several times per
// change of the quick-capture line) and live markup over a whole description.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QString>

#include "utils/dates/CaptureParser.h"
#include "utils/fuzzy/FuzzyMatch.h"
#include "utils/markup/LiveMarkup.h"

namespace {

void BM_ParseCapture(benchmark::State& state) {
  const QString line =
      QStringLiteral("Review the quarterly notes with Sam tomorrow 2pm for 1h 30m");
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 15));
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::parseCapture(line, now));
}
BENCHMARK(BM_ParseCapture);

void BM_RenderMarkup(benchmark::State& state) {
  const QString line = QStringLiteral(
      "- [ ] write **the plan** for ~~next~~ this week, with `code` and ==notes== and *more*\n");
  const QString text = line.repeated(state.range(0));
  const nolvex::MarkupLook look;
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::renderMarkup(text, look, true));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderMarkup)->Arg(10)->Arg(1000);

void BM_FuzzyContains(benchmark::State& state) {
  const QString text =
      QStringLiteral("weekly team meeting notes and the quarterly planning review");
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::fuzzyContains(text, u"planing"));
}
BENCHMARK(BM_FuzzyContains);

}  // namespace

BENCHMARK_MAIN();
