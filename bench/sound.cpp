// Speed of the sound renders that run in a worker whenever a loop or a track is not cached yet:
// the calm pad, the meditation bed and songs in the soft voice. Each run also reports the
// process's peak resident memory; run one benchmark per process (--benchmark_filter) to read
// the peak of that render alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "utils/sound/CalmComposer.h"
#include "utils/sound/CalmRender.h"
#include "utils/sound/ChipSong.h"
#include "utils/sound/SoftRender.h"

namespace {

double peakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void reportPeak(benchmark::State& state) {
  state.counters["peak_MiB"] = peakResidentMiB();
}

// A bass note every two seconds and a melody of shorter notes over it: 90 bass notes and
// 315 melody notes in 180 seconds.
nolvex::ChipSong bassAndMelody() {
  nolvex::ChipSong song;
  song.seconds = 180.0;
  const int bassLine[] = {40, 45, 43, 38};
  const int melody[] = {64, 67, 69, 72, 71, 69, 67};
  for (int i = 0; i < 90; ++i) {
    const double start = 2.0 * i;
    song.notes.push_back({start, start + 1.9, bassLine[i % 4], 0, 90});
  }
  for (int i = 0; i < 315; ++i) {
    const double start = 0.57 * i;
    song.notes.push_back({start, start + 0.5, melody[i % 7], 1, 70 + (i % 5) * 10});
  }
  return song;
}

// Eight voices that each hold a note for the whole 200 seconds.
nolvex::ChipSong eightHeldVoices() {
  nolvex::ChipSong song;
  song.seconds = 200.0;
  for (int voice = 0; voice < 8; ++voice) {
    song.notes.push_back({0.0, 200.0, 36 + 3 * voice, voice, 60});
  }
  return song;
}

void BM_RenderCalm(benchmark::State& state) {
  const nolvex::CalmBeat beat = nolvex::composeCalm(3);
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::renderCalm(beat));
  reportPeak(state);
}
BENCHMARK(BM_RenderCalm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderMeditation(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::renderMeditation(3));
  reportPeak(state);
}
BENCHMARK(BM_RenderMeditation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSoftSong180(benchmark::State& state) {
  const nolvex::ChipSong song = bassAndMelody();
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::renderSoft(song));
  reportPeak(state);
}
BENCHMARK(BM_RenderSoftSong180)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSoftEightVoices200(benchmark::State& state) {
  const nolvex::ChipSong song = eightHeldVoices();
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::renderSoft(song));
  reportPeak(state);
}
BENCHMARK(BM_RenderSoftEightVoices200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
