// How fast PocketSphinx decodes speech on one core: seconds of decoding per second of 16 kHz
// audio (the real-time factor, "rtf"), fed in 20 ms pieces as a microphone delivers it, with
// partial words (1) and without (0); the longest the main loop was held by one piece; and the
// time to load the US English model. Needs pocketsphinx-en-us and espeak-ng.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <memory>

#include "speech/PocketSphinxRecognition.h"
#include "speech/SpeechAudioInput.h"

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
  for (auto _ : state) {
    recognition.listen(settings, [&words](const QString& text, bool final) {
      if (final) words = text.split(u' ', Qt::SkipEmptyParts).size();
    });
    for (qsizetype at = 0; at < audio.size(); at += kBenchPieceBytes) {
      QElapsedTimer piece;
      piece.start();
      input->push(QByteArrayView(audio).sliced(at, std::min(kBenchPieceBytes, audio.size() - at)));
      longestPieceNs = std::max(longestPieceNs, piece.nsecsElapsed());
    }
    recognition.stop();
  }
  state.counters["audio_s"] = seconds;
  state.counters["words"] = static_cast<double>(words);
  // The longest the main loop was held by one 20 ms piece of audio.
  state.counters["longest_piece_ms"] = static_cast<double>(longestPieceNs) / 1e6;
  state.counters["rtf"] = benchmark::Counter(seconds * static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeSpeech)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadEnglishModel(benchmark::State& state) {
  for (auto _ : state) {
    nolvex::plugins::PocketSphinxRecognition recognition(std::make_shared<BenchAudioInput>());
    benchmark::DoNotOptimize(recognition.initialize(benchSettings().locale));
  }
}
BENCHMARK(BM_LoadEnglishModel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
