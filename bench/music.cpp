// Speed of what stands between a song and its cached WAV file: reading a MIDI file, and rendering
// each shipped chiptune track and a long composed track in the soft voice. Goals: a 1 MB MIDI file
// read in under 50 ms; any shipped track rendered in under 1 s on one core.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstdint>

#include "models/sound/ChipTrack.h"
#include "utils/AssetBundle.h"
#include "utils/sound/MidiReader.h"
#include "utils/sound/SoftRender.h"
#include "utils/sound/TrackComposer.h"

namespace {

void appendBigEndian(QByteArray& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// About 1 MB of MIDI in eight tracks: notes on and off with running status and short deltas, a
// tempo change every few hundred events and now and then a controller.
QByteArray syntheticMidi() {
  constexpr int kTracks = 8;
  constexpr int kTrackBytes = 131072;
  QByteArray file("MThd", 4);
  appendBigEndian(file, 6, 4);
  appendBigEndian(file, 1, 2);
  appendBigEndian(file, kTracks, 2);
  appendBigEndian(file, 480, 2);
  for (int track = 0; track < kTracks; ++track) {
    QByteArray events;
    int i = 0;
    while (events.size() < kTrackBytes) {
      const int key = 36 + (i * 7 + track * 5) % 48;
      if (i % 300 == 0) {
        events.append('\0');
        events.append("\xFF\x51\x03", 3);
        appendBigEndian(events, 400000 + (i % 7) * 20000, 3);
      }
      if (i % 50 == 0) {
        events.append('\0');
        events.append(static_cast<char>(0xB0 | track));
        events.append('\x07');
        events.append('\x64');
      }
      events.append('\0');
      events.append(static_cast<char>(0x90 | track));
      events.append(static_cast<char>(key));
      events.append(static_cast<char>(64 + i % 60));
      events.append("\x83\x60", 2);  // 480 ticks later, running status
      events.append(static_cast<char>(key));
      events.append('\0');
      ++i;
    }
    events.append("\x00\xFF\x2F\x00", 4);
    file.append("MTrk", 4);
    appendBigEndian(file, static_cast<std::uint32_t>(events.size()), 4);
    file += events;
  }
  return file;
}

void BM_ParseMidi1MB(benchmark::State& state) {
  const QByteArray midi = syntheticMidi();
  std::size_t notes = 0;
  for (auto _ : state) {
    const nolvex::Result<nolvex::ChipSong> song = nolvex::parseMidi(midi);
    notes = song.ok() ? song->notes.size() : 0;
    benchmark::DoNotOptimize(notes);
  }
  state.counters["bytes"] = static_cast<double>(midi.size());
  state.counters["notes"] = static_cast<double>(notes);
}
BENCHMARK(BM_ParseMidi1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSoftShippedTrack(benchmark::State& state) {
  const nolvex::ChipTrack& track = nolvex::ChipTrack::all()[static_cast<std::size_t>(state.range(0))];
  const nolvex::Result<nolvex::ChipSong> song = nolvex::parseMidi(*nolvex::readAsset(track.asset()));
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::renderSoft(*song));
  state.SetLabel(track.id.toStdString());
  state.counters["song_s"] = song->seconds;
}
BENCHMARK(BM_RenderSoftShippedTrack)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSoftComposed180(benchmark::State& state) {
  const nolvex::ComposedTrack track = nolvex::composeTrack(state.range(0), 180.0);
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::renderSoft(track.song));
  state.counters["song_s"] = track.seconds;
}
BENCHMARK(BM_RenderSoftComposed180)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComposeTrack180(benchmark::State& state) {
  std::int64_t seed = 0;
  for (auto _ : state) benchmark::DoNotOptimize(nolvex::composeTrack(++seed, 180.0));
}
BENCHMARK(BM_ComposeTrack180)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
