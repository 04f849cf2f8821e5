/*
 * Replaces audio recording and playback in tests, with no sound device involved. The recorder
 * notes calls in its own fields, while each player writes to a log shared with the factory that
 * made it; through that log a test reads the calls, sets the answers and fires the stored
 * handlers. installFakeAudio has to run before the container's platform registry is first read, as
 * a later override throws.
 */
#include "support/FakeAudio.h"

#include <QFile>

#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "platform/SpeechRecognition.h"

namespace nolvex::testing {

bool FakeAudioRecorder::hasPermission() {
  ++permissionAsks;
  return permitted;
}

// Notes the call before anything can fail, so refused starts are recorded too. A set startError
// returns before the disk is touched; otherwise a small real file is written for later code to
// find. recording and currentPath change only on success.
Status FakeAudioRecorder::start(const QString& filePath, const RecordingSettings& settings) {
  starts.push_back(Start{filePath, settings});
  if (!startError.isEmpty()) return Status::failure(startError);
  QFile file(filePath);
  if (!file.open(QIODevice::WriteOnly) || file.write("fake audio") < 0) {
    return Status::failure(file.errorString());
  }
  recording = true;
  currentPath = filePath;
  return Status::success();
}

void FakeAudioRecorder::stop(std::function<void(const QString& path)> done) {
  ++stops;
  // Worked out before recording is cleared, since a stop with no recording running must answer an
  // empty path.
  const QString path = recording && !answerNoPath ? currentPath : QString();
  recording = false;
  if (holdStops) {
    heldStop = [done = std::move(done), path] { done(path); };
    return;
  }
  done(path);
}

// Empties heldStop before calling it, so a callback that stops again can store a new held answer
// without losing it. Does nothing when no stop is held.
void FakeAudioRecorder::finishStop() {
  auto stop = std::move(heldStop);
  heldStop = nullptr;
  if (stop) stop();
}

namespace {

class FakeAudioPlayer final : public AudioPlayer {
 public:
  explicit FakeAudioPlayer(std::shared_ptr<FakePlayerLog> log) : log_(std::move(log)) {}
  ~FakeAudioPlayer() override { log_->alive = false; }

  Status setSource(const AudioSource& source) override {
    log_->sources.push_back(source);
    if (log_->refuseSources) return Status::failure(QStringLiteral("refused"));
    return Status::success();
  }
  void play() override { ++log_->plays; }
  void pause() override { ++log_->pauses; }
  void resume() override {
    // A resume counts as a play as well, so plays minus resumes gives the direct calls to play().
    ++log_->plays;
    ++log_->resumes;
  }
  void stop() override { ++log_->stops; }
  void seek(qint64 positionMs) override { log_->seeks.push_back(positionMs); }
  void setVolume(double volume) override { log_->volumes.push_back(volume); }
  void setLooping(bool loop) override { log_->looping = loop; }
  qint64 positionMs() const override { return log_->positionMs; }
  qint64 durationMs() const override { return log_->durationMs; }
  void onStateChanged(std::function<void(PlayerState)> handler) override {
    log_->onState = std::move(handler);
  }
  void onDurationChanged(std::function<void(qint64)> handler) override {
    log_->onDuration = std::move(handler);
  }
  void onPositionChanged(std::function<void(qint64)> handler) override {
    log_->onPosition = std::move(handler);
  }
  void onEndOfFile(std::function<void()> handler) override { log_->onEnd = std::move(handler); }

 private:
  std::shared_ptr<FakePlayerLog> log_;
};

}  // namespace

std::unique_ptr<AudioPlayer> FakeAudioPlayers::createPlayer() {
  // The factory keeps its share of each log, so a test can still read it, and see alive turn
  // false, after the player is gone.
  logs.push_back(std::make_shared<FakePlayerLog>());
  return std::make_unique<FakeAudioPlayer>(logs.back());
}

FakeAudio installFakeAudio(Container& container, std::shared_ptr<SpeechRecognition> speech) {
  FakeAudio fakes{std::make_shared<FakeAudioRecorder>(), std::make_shared<FakeAudioPlayers>()};
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(AudioPlayers::kChannel), fakes.players);
  registry->registerPlugin(QString::fromLatin1(AudioRecorder::kChannel), fakes.recorder);
  if (speech) registry->registerPlugin(QString::fromLatin1(SpeechRecognition::kChannel), speech);
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(std::move(registry)));
  return fakes;
}

}  // namespace nolvex::testing
