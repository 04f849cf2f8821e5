/*
 * Feeds a recogniser audio without a microphone. Pushed PCM goes straight through the callback
 * that start() stored, on the caller's thread, until stop() clears it. That PCM is either zero
 * samples or a phrase which an espeak-ng process writes to a temporary WAV, and which is then
 * parsed, resampled and padded with silence. When no speech can be produced, the result is an
 * empty array.
 */
#include "voice/RecordedSpeech.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "speech/PocketSphinxRecognition.h"
#include "speech/SpeechModels.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {

bool RecordedAudioInput::start(std::function<void(QByteArrayView)> onPcm,
                               std::function<void()> onFailed) {
  // Counted before the check, so a refused start shows in the count too.
  ++starts;
  if (!device || !startable) return false;
  onPcm_ = std::move(onPcm);
  onFailed_ = std::move(onFailed);
  capturing = true;
  return true;
}

void RecordedAudioInput::stop() {
  capturing = false;
  onPcm_ = nullptr;
  onFailed_ = nullptr;
}

bool RecordedAudioInput::push(const QByteArray& pcm) {
  if (!capturing) return false;
  // A copy: the handler may stop capture, which drops the function being called.
  const auto deliver = onPcm_;
  deliver(pcm);
  return true;
}

// Capture is checked again before each piece because the handler may stop it during push(); the
// piece that made it stop still counts as taken. The last piece may be short: 1000 bytes in pieces
// of 640 go as 640 and 360. A piece size of zero would never advance.
qsizetype RecordedAudioInput::pushInPieces(const QByteArray& pcm, qsizetype pieceBytes) {
  qsizetype taken = 0;
  while (taken < pcm.size() && capturing) {
    const QByteArray piece = pcm.mid(taken, pieceBytes);
    push(piece);
    taken += piece.size();
  }
  return taken;
}

void RecordedAudioInput::fail() {
  if (!capturing) return;
  // Copied for the same reason as in push(): the handler may call stop(), which clears onFailed_
  // while it runs.
  const auto failed = onFailed_;
  failed();
}

QByteArray silencePcm(int milliseconds) {
  // Widened before multiplying, so long durations don't overflow int; 500 ms gives 8000 samples,
  // or 16000 bytes.
  return QByteArray(qsizetype{milliseconds} * plugins::SpeechAudioInput::kSampleRate / 1000 * 2, '\0');
}

namespace {

// The samples of a 16-bit mono PCM WAV file and its sample rate.
bool readMonoWav(const QByteArray& wav, std::vector<qint16>& samples, int& rate) {
  if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return false;
  qsizetype at = 12;
  rate = 0;
  while (at + 8 <= wav.size()) {
    const QByteArray id = wav.mid(at, 4);
    const qsizetype size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
    const qsizetype body = at + 8;
    if (id == "fmt " && body + 8 <= wav.size()) {
      rate = static_cast<int>(qFromLittleEndian<quint32>(wav.constData() + body + 4));
    } else if (id == "data") {
      // A writer that streamed may leave the size open; the data then runs to the end.
      const qsizetype end = std::min(wav.size(), body + size);
      // An odd byte at the end is left out, as it is only half a sample.
      for (qsizetype i = body; i + 1 < end; i += 2) {
        samples.push_back(qFromLittleEndian<qint16>(wav.constData() + i));
      }
      // The format chunk has to come before the data, otherwise the rate is still 0 and the file
      // is refused.
      return rate > 0;
    }
    // RIFF chunks are padded to an even length: a 5-byte body moves on by 6.
    at = body + size + (size % 2);
  }
  return false;
}

QByteArray resampledTo16k(const std::vector<qint16>& samples, int rate) {
  const int target = plugins::SpeechAudioInput::kSampleRate;
  const auto count = static_cast<qsizetype>(static_cast<double>(samples.size()) * target / rate);
  QByteArray pcm(count * 2, '\0');
  for (qsizetype i = 0; i < count; ++i) {
    // Linear interpolation: from 22050 Hz, output sample 1 falls at 1.378, so it mixes about 62%
    // of input 1 with 38% of input 2.
    const double at = static_cast<double>(i) * rate / target;
    const auto left = static_cast<std::size_t>(at);
    // The last input sample has no right neighbour, so it is mixed with itself. The input must not
    // be empty, which spokenPcm() checks.
    const std::size_t right = std::min(left + 1, samples.size() - 1);
    const double mix = at - static_cast<double>(left);
    const auto value = static_cast<qint16>(
        std::lround(samples[left] * (1.0 - mix) + samples[right] * mix));
    std::memcpy(pcm.data() + 2 * i, &value, sizeof value);
  }
  return pcm;
}

}  // namespace

QByteArray spokenPcm(const QString& phrase) {
  const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
  if (espeak.isEmpty()) return {};
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("phrase.wav"));
  QProcess process;
  process.start(espeak, {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"),
                         QStringLiteral("140"), QStringLiteral("-w"), path, phrase});
  // A process that never started also fails this wait.
  if (!process.waitForFinished(30'000) || process.exitCode() != 0) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  std::vector<qint16> samples;
  int rate = 0;
  if (!readMonoWav(file.readAll(), samples, rate) || samples.empty()) return {};
  return silencePcm(500) + resampledTo16k(samples, rate) + silencePcm(500);
}

bool waitFor(const std::function<bool()>& done) { return pumpUntil(done, 120'000); }

bool englishSpeechModelInstalled() {
  return plugins::findSpeechModel(plugins::PocketSphinxRecognition::defaultModelRoot(),
                                  QLocale(QLocale::English, QLocale::UnitedStates))
      .has_value();
}

}  // namespace nolvex::testing
