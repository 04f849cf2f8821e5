// Speed of the math renderer on a 200-token formula at 17 points in display style: parsing and
// layout, painting, and the whole render answered from the formula cache.
//
// Run with QT_QPA_PLATFORM=offscreen; times are printed in microseconds.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QGuiApplication>
#include <QString>

#include "utils/math/MathLayout.h"
#include "utils/math/MathPainter.h"
#include "utils/math/MathParser.h"
#include "utils/math/MathRender.h"

namespace {

constexpr double kBenchEquationSize = 17;

// Ten times a unit of twenty tokens (commands, characters and braces).
QString twoHundredTokens() {
  return QStringLiteral("\\frac{a_i}{b^2} + \\sqrt{x} - \\alpha \\cdot y").repeated(10);
}

void BM_MathParseAndLayoutCold(benchmark::State& state) {
  const QString source = twoHundredTokens();
  for (auto _ : state) {
    const nolvex::math::MathParse parse = nolvex::math::parseMath(source);
    benchmark::DoNotOptimize(
        nolvex::math::layoutMath(parse.list, nolvex::math::MathStyle::display, kBenchEquationSize));
  }
}
BENCHMARK(BM_MathParseAndLayoutCold)->Unit(benchmark::kMicrosecond);

void BM_MathParseOnly(benchmark::State& state) {
  const QString source = twoHundredTokens();
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::math::parseMath(source));
}
BENCHMARK(BM_MathParseOnly)->Unit(benchmark::kMicrosecond);

void BM_MathPaintCold(benchmark::State& state) {
  const nolvex::math::MathParse parse = nolvex::math::parseMath(twoHundredTokens());
  const nolvex::math::MathBox box =
      nolvex::math::layoutMath(parse.list, nolvex::math::MathStyle::display, kBenchEquationSize);
  for (auto _ : state) {
    benchmark::DoNotOptimize(nolvex::math::renderMathImage(box, QColor(0x1d1b19), 1.0));
  }
}
BENCHMARK(BM_MathPaintCold)->Unit(benchmark::kMicrosecond);

void BM_MathRenderFromCache(benchmark::State& state) {
  const QString source = twoHundredTokens();
  nolvex::math::renderMath(source, nolvex::math::MathStyle::display, kBenchEquationSize,
                           QColor(0x1d1b19), 1.0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(nolvex::math::renderMath(
        source, nolvex::math::MathStyle::display, kBenchEquationSize, QColor(0x1d1b19), 1.0));
  }
}
BENCHMARK(BM_MathRenderFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Glyph outlines come from the font database, which needs a GUI application.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
