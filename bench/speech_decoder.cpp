// How fast PocketSphinx decodes speech on one core: seconds from the first piece of audio to the
// final words per second of 16 kHz audio (the real-time factor, "rtf"), and the same in processor
// time of all threads ("cpu_rtf"), fed in 20 ms pieces as a microphone delivers them, with
// partial words (1) and without (0); how long the main loop is held by handing over one piece
// (mean and longest) and by stop; and the time to load the US English model on the decoding
// thread, with the main loop's hold while it is asked for. Needs pocketsphinx-en-us and espeak-ng.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <cmath>
#include <ctime>
#include <cstring>
#include <memory>

#include "BenchSupport.h"
#include "speech/PocketSphinxRecognition.h"
#include "speech/SpeechAudioInput.h"
#include "speech/SpeechModels.h"
#include "speech/SphinxDecoder.h"

namespace {

constexpr qsizetype kBenchPieceBytes = 640;

// Plays back whatever the benchmark pushes.
class BenchAudioInput final : public nolvex::plugins::SpeechAudioInput {
 public:
  bool hasDevice() const override { return true; }
  bool start(std::function<void(QByteArrayView)> onPcm, std::function<void()>) override {
    onPcm_ = std::move(onPcm);
    return true;
  }
  void stop() override { onPcm_ = nullptr; }
  void push(QByteArrayView pcm) {
    if (onPcm_) onPcm_(pcm);
  }

 private:
  std::function<void(QByteArrayView)> onPcm_;
};

// About ten seconds of English from espeak-ng at 16 kHz; empty without espeak-ng.
QByteArray spokenBenchAudio() {
  const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
  if (espeak.isEmpty()) return {};
  QProcess process;
  process.start(espeak, {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("--stdout"),
                         QStringLiteral("remind me to buy milk and bread after work, call the "
                                        "dentist tomorrow morning about the appointment, and "
                                        "water the plants on the balcony before the weekend")});
  if (!process.waitForFinished(60'000)) return {};
  const QByteArray wav = process.readAllStandardOutput();
  // espeak-ng writes the plain 44-byte header: the rate at byte 24, the samples from byte 44.
  if (wav.size() <= 44 || !wav.startsWith("RIFF")) return {};
  const auto rate = static_cast<double>(qFromLittleEndian<quint32>(wav.constData() + 24));
  const qsizetype inCount = (wav.size() - 44) / 2;
  const auto outCount = static_cast<qsizetype>(inCount * 16'000.0 / rate);
  QByteArray pcm(outCount * 2, '\0');
  for (qsizetype i = 0; i < outCount; ++i) {
    const double at = i * rate / 16'000.0;
    const auto left = static_cast<qsizetype>(at);
    const qsizetype right = std::min(left + 1, inCount - 1);
    const double mix = at - static_cast<double>(left);
    const double a = qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * left);
    const double b = qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * right);
    const auto value = static_cast<qint16>(std::lround(a * (1.0 - mix) + b * mix));
    std::memcpy(pcm.data() + 2 * i, &value, sizeof value);
  }
  return pcm;
}

nolvex::SpeechListenSettings benchSettings() {
  nolvex::SpeechListenSettings settings;
  settings.locale = QLocale(QLocale::English, QLocale::UnitedStates);
  return settings;
}

void BM_DecodeSpeech(benchmark::State& state) {
  nolvex::SpeechListenSettings settings = benchSettings();
  settings.partialResults = state.range(0) != 0;
  const QByteArray audio = spokenBenchAudio();
  auto input = std::make_shared<BenchAudioInput>();
  nolvex::plugins::PocketSphinxRecognition recognition(input);
  if (audio.isEmpty() || !recognition.initialize(benchSettings().locale)) {
    state.SkipWithError("needs espeak-ng and the US English speech model");
    return;
  }
  const double seconds = static_cast<double>(audio.size()) / 2.0 / 16'000.0;
  qsizetype words = 0;
  qint64 longestPieceNs = 0;
  qint64 allPiecesNs = 0;
  qint64 pieces = 0;
  qint64 longestStopNs = 0;
  // Processor time of all threads, so the decoding thread counts and time lost to other
  // programs on a busy core does not.
  const std::clock_t cpuBefore = std::clock();
  for (auto _ : state) {
    bool ended = false;
    recognition.listen(settings, [&words, &ended](const QString& text, bool final) {
      if (!final) return;
      words = text.split(u' ', Qt::SkipEmptyParts).size();
      ended = true;
    });
    for (qsizetype at = 0; at < audio.size(); at += kBenchPieceBytes) {
      QElapsedTimer piece;
      piece.start();
      input->push(QByteArrayView(audio).sliced(at, std::min(kBenchPieceBytes, audio.size() - at)));
      longestPieceNs = std::max(longestPieceNs, piece.nsecsElapsed());
      allPiecesNs += piece.nsecsElapsed();
      ++pieces;
    }
    QElapsedTimer stopping;
    stopping.start();
    recognition.stop();
    longestStopNs = std::max(longestStopNs, stopping.nsecsElapsed());
    // The words come back through the event loop once the decoding thread has caught up.
    while (!ended) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
  }
  const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  state.counters["cpu_rtf"] = cpuSeconds / (seconds * static_cast<double>(state.iterations()));
  state.counters["audio_s"] = seconds;
  state.counters["words"] = static_cast<double>(words);
  // The longest and the mean time the main loop was held by one 20 ms piece of audio, and by stop.
  state.counters["longest_piece_ms"] = static_cast<double>(longestPieceNs) / 1e6;
  state.counters["mean_piece_ms"] =
      pieces ? static_cast<double>(allPiecesNs) / static_cast<double>(pieces) / 1e6 : 0.0;
  state.counters["stop_ms"] = static_cast<double>(longestStopNs) / 1e6;
  state.counters["rtf"] = benchmark::Counter(seconds * static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeSpeech)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadEnglishModel(benchmark::State& state) {
  const auto model = nolvex::plugins::findSpeechModel(
      nolvex::plugins::PocketSphinxRecognition::defaultModelRoot(), benchSettings().locale);
  if (!model) {
    state.SkipWithError("needs the US English speech model");
    return;
  }
  qint64 longestInitializeNs = 0;
  for (auto _ : state) {
    // What the decoding thread does.
    benchmark::DoNotOptimize(nolvex::plugins::SphinxDecoder::open(*model));
    // What the main loop does when the transcriber first checks for recognition.
    state.PauseTiming();
    {
      nolvex::plugins::PocketSphinxRecognition recognition(std::make_shared<BenchAudioInput>());
      QElapsedTimer initializing;
      initializing.start();
      benchmark::DoNotOptimize(recognition.initialize(benchSettings().locale));
      longestInitializeNs = std::max(longestInitializeNs, initializing.nsecsElapsed());
    }
    state.ResumeTiming();
  }
  state.counters["initialize_hold_ms"] = static_cast<double>(longestInitializeNs) / 1e6;
}
BENCHMARK(BM_LoadEnglishModel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
int main(int argc, char** argv) {
  // The recogniser hands its words back through the event loop.
  return nolvex::bench::runBenchmarks(argc, argv);
}
