/*
 * Builds a platform registry whose recorder, player and recogniser answer from fixed data, with no
 * audio device behind them. The player factory keeps a copy of the HarnessVoice and hands each
 * player its own, while the recogniser takes only the words. The player calls its handlers
 * straight away, inside the call that causes them. The recorder's stop() and the recogniser answer
 * later through the event loop, so a harness must keep that loop running to see their results.
 */
#include "HarnessVoice.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include "platform/AudioPlayers.h"
#include "platform/AudioRecorder.h"
#include "platform/PlatformRegistry.h"
#include "platform/SpeechRecognition.h"

namespace nolvex {
namespace {

// Even at 0 ms the step waits until control is back in the event loop, so the caller finishes its
// own work before the callback arrives. The application object is the timer's context: it must
// exist by now, and a step still waiting when it is destroyed is dropped.
void laterOnHarnessLoop(int ms, std::function<void()> step) {
  QTimer::singleShot(ms, QCoreApplication::instance(), std::move(step));
}

// Writes a few bytes where a recording would go.
class HarnessRecorder final : public AudioRecorder {
 public:
  bool isAvailable() const override { return true; }
  bool hasPermission() override { return true; }
  Status start(const QString& filePath, const RecordingSettings&) override {
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write("harness audio") < 0) {
      return Status::failure(file.errorString());
    }
    // Kept only once the bytes are written: isRecording() goes by this path, so a failed start
    // does not count as a recording.
    path_ = filePath;
    return Status::success();
  }
  bool isRecording() const override { return !path_.isEmpty(); }
  void stop(std::function<void(const QString&)> done) override {
    // Clears the path before the callback is queued, so isRecording() is false as soon as stop()
    // returns. With no recording running, the callback gets an empty path.
    const QString path = std::exchange(path_, QString());
    laterOnHarnessLoop(0, [done = std::move(done), path] { done(path); });
  }

 private:
  QString path_;
};

// Playback has no clock: play() reports Playing, then one position, playedMs (4,000 of 12,000 ms
// by default), and stays there. The end-of-file handler is dropped, so a note never finishes by
// itself.
class HarnessPlayer final : public AudioPlayer {
 public:
  explicit HarnessPlayer(HarnessVoice voice) : voice_(std::move(voice)) {}
  Status setSource(const AudioSource&) override {
    // Reaches only a handler set before the source; later callers can still ask durationMs().
    if (onDuration_) onDuration_(voice_.clipMs);
    return Status::success();
  }
  void play() override {
    if (onState_) onState_(PlayerState::Playing);
    if (onPosition_) onPosition_(voice_.playedMs);
  }
  void pause() override {
    if (onState_) onState_(PlayerState::Paused);
  }
  void resume() override { play(); }
  void stop() override {
    if (onState_) onState_(PlayerState::Stopped);
  }
  void seek(qint64) override {}
  void setVolume(double) override {}
  void setLooping(bool) override {}
  qint64 positionMs() const override { return 0; }
  qint64 durationMs() const override { return voice_.clipMs; }
  void onStateChanged(std::function<void(PlayerState)> handler) override {
    onState_ = std::move(handler);
  }
  void onDurationChanged(std::function<void(qint64)> handler) override {
    onDuration_ = std::move(handler);
  }
  void onPositionChanged(std::function<void(qint64)> handler) override {
    onPosition_ = std::move(handler);
  }
  void onEndOfFile(std::function<void()>) override {}

 private:
  HarnessVoice voice_;
  std::function<void(PlayerState)> onState_;
  std::function<void(qint64)> onDuration_;
  std::function<void(qint64)> onPosition_;
};

class HarnessPlayers final : public AudioPlayers {
 public:
  explicit HarnessPlayers(HarnessVoice voice) : voice_(std::move(voice)) {}
  bool isAvailable() const override { return true; }
  std::unique_ptr<AudioPlayer> createPlayer() override {
    return std::make_unique<HarnessPlayer>(voice_);
  }

 private:
  HarnessVoice voice_;
};

class HarnessSpeech final : public SpeechRecognition {
 public:
  explicit HarnessSpeech(QString words) : words_(std::move(words)) {}
  bool isAvailable() const override { return true; }
  bool initialize(const QLocale&) override { return true; }
  bool listen(const SpeechListenSettings&, SpeechResultHandler onResult) override {
    // Shared with the queued steps, so each keeps the handler it was queued with even when another
    // listen() replaces this one.
    handler_ = std::make_shared<SpeechResultHandler>(std::move(onResult));
    listening_ = true;
    laterOnHarnessLoop(300, [handler = handler_, words = words_, this] {
      // A partial result, skipped when stop() has come within the 300 ms.
      if (listening_ && *handler) (*handler)(words, false);
    });
    return true;
  }
  void stop() override {
    // Keeps a repeated stop() from giving the final words twice.
    if (!listening_) return;
    listening_ = false;
    laterOnHarnessLoop(0, [handler = handler_, words = words_] {
      if (*handler) (*handler)(words, true);
    });
  }
  bool isListening() const override { return listening_; }

 private:
  QString words_;
  bool listening_ = false;
  std::shared_ptr<SpeechResultHandler> handler_;
};

}  // namespace

std::shared_ptr<PlatformRegistry> harnessVoicePlatform(const HarnessVoice& voice) {
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(AudioPlayers::kChannel),
                           std::make_shared<HarnessPlayers>(voice));
  registry->registerPlugin(QString::fromLatin1(AudioRecorder::kChannel),
                           std::make_shared<HarnessRecorder>());
  registry->registerPlugin(QString::fromLatin1(SpeechRecognition::kChannel),
                           std::make_shared<HarnessSpeech>(voice.words));
  return registry;
}

}  // namespace nolvex
