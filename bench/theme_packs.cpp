// Start-up cost of the built-in theme packs: reading and parsing every pack manifest from the
// resource bundle, which the first look-up of a pack pays once.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "theme/BuiltInThemePacks.h"

namespace {

void BM_ReadBuiltInThemePacks(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(nolvex::readBuiltInThemePacks(nolvex::kBuiltInThemePacksFolder));
  }
}
BENCHMARK(BM_ReadBuiltInThemePacks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
